#include "Intentra/IntentraExtension.h"

#include "Intentra/ExtensionDescription.h"
#include "Intentra/ZerezozuDecideAppIntent.h"
#include "Intentra/ZerezozuEntityQuery.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstdlib>
#include <exception>
#include <ostream>
#include <utility>

namespace Intentra {
namespace {

// The variable through which the app and the extension find the app group.
constexpr const char *appGroupVariable = "WHEELWISE_APP_GROUP";

int written(std::ostream &out, std::ostream &err) {
    out.flush();
    if (!out) {
        err << "intentra: the answer could not be written to standard output\n";
        return 1;
    }
    return 0;
}

} // namespace

IntentraExtension::IntentraExtension()
    : m_source(readAppGroupUserData)
    , m_decisions(readAppGroupDecision)
    , m_random(ZerezozuCore::currentRandomSource()) {}

IntentraExtension::IntentraExtension(UserDataSource source, ZerezozuCore::RandomSource &random)
    : m_source(std::move(source))
    , m_decisions(decisionsOf(m_source))
    , m_random(random) {}

std::string IntentraExtension::respond(const Command &command) const {
    const ZerezozuCore::JsonEncoder encoder;
    const ZerezozuEntityQuery query(m_source);
    switch (command.operation) {
    case Operation::decide: {
        ZerezozuDecideAppIntent intent(m_decisions);
        if (!command.operands.empty()) {
            intent.setZerezozu(command.operands.front());
        }
        return encoder.encode(intent.perform(m_random));
    }
    case Operation::defaultResult:
        return encoder.encode(query.defaultResult());
    case Operation::suggested:
        return encoder.encode(query.suggestedEntities());
    case Operation::all:
        return encoder.encode(query.allEntities());
    case Operation::match:
        // The parser always gives match its text; a hand-made command without one matches all.
        return encoder.encode(
            query.entities(command.operands.empty() ? std::string() : command.operands.front()));
    case Operation::entities:
        return encoder.encode(query.entities(command.operands));
    case Operation::describe:
        return encoder.encode(ExtensionDescription::make());
    }
    // Not reached: every operation is answered above.
    return encoder.encode(std::vector<ZerezozuEntity>{});
}

int IntentraExtension::main(const std::vector<std::string> &arguments, std::ostream &out,
                            std::ostream &err) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        err << "intentra: " << error->message << "\nTry 'intentra --help' for more.\n";
        return 2;
    }
    if (std::holds_alternative<HelpRequest>(parsed)) {
        out << usageText();
        return written(out, err);
    }
    const Command &command = std::get<Command>(parsed);
    if (command.groupDirectory) {
        // Before the first read: from here on the app's own resolution finds this folder.
        ::setenv(appGroupVariable, command.groupDirectory->c_str(), 1);
    }
    try {
        out << IntentraExtension().respond(command) << '\n';
    } catch (const std::exception &exception) {
        // Nothing below throws by design; should memory run out, say so rather than crash.
        err << "intentra: " << exception.what() << '\n';
        return 1;
    }
    return written(out, err);
}

} // namespace Intentra
