#pragma once

#include "Platform/LanguageModel/LanguageModel.h"

#include <vector>

namespace Platform {

// A language model for tests: it records every generation and completes one only when the
// test says so, with the outcome the test gives.
class RecordingLanguageModel final : public LanguageModel {
public:
    struct Request {
        ZerezozuCore::Zerezozu from;
        std::optional<std::string> extraText;
        CancellationToken cancellation;
        GenerationCompletion completion;
    };

    bool available = true;

    bool isAvailable() const override { return available; }
    void generate(const ZerezozuCore::Zerezozu &from, std::optional<std::string> extraText,
                  CancellationToken cancellation, GenerationCompletion completion) override {
        requests.push_back(
            {from, std::move(extraText), std::move(cancellation), std::move(completion)});
    }

    // Ends the generation of request `index` with `result`.
    void complete(std::size_t index, GenerationResult result) {
        requests.at(index).completion(std::move(result));
    }

    std::vector<Request> requests;
};

} // namespace Platform
