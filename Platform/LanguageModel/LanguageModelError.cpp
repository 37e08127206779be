#include "Platform/LanguageModel/LanguageModelError.h"

#include <QCoreApplication>

namespace Platform {

LanaguageModelError::LanaguageModelError(Code code)
    : std::runtime_error("LanaguageModelError.notAvailable")
    , m_code(code) {}

namespace {

const char *suggestionErrorName(SuggestionError::Code code) {
    switch (code) {
    case SuggestionError::Code::nothingToPropose:
        return "SuggestionError.nothingToPropose";
    case SuggestionError::Code::dataUnavailable:
        return "SuggestionError.dataUnavailable";
    case SuggestionError::Code::cancelled:
        return "SuggestionError.cancelled";
    }
    return "SuggestionError";
}

} // namespace

SuggestionError::SuggestionError(Code code)
    : std::runtime_error(suggestionErrorName(code))
    , m_code(code) {}

QString localizedDescription(const std::exception_ptr &error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const SuggestionError &suggestion) {
        if (suggestion.code() == SuggestionError::Code::nothingToPropose) {
            //% "No suggestions for this name yet. Try another name or add a few options first."
            return qtTrId("ai_generation_nothing_to_propose");
        }
        if (suggestion.code() == SuggestionError::Code::cancelled) {
            //% "The suggestion was cancelled."
            return qtTrId("ai_generation_cancelled_text");
        }
        //% "Suggestions are not available right now."
        return qtTrId("ai_generation_unavailable");
    } catch (const LanaguageModelError &) {
        // Carries no text of its own: the generic text of a failed operation.
        //% "The operation couldn't be completed."
        return qtTrId("ai_generation_failed_generic");
    } catch (const std::exception &other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
    }
    return qtTrId("ai_generation_failed_generic");
}

} // namespace Platform
