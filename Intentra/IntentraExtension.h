#pragma once

#include "Intentra/CommandLine.h"
#include "Intentra/UserDataSource.h"
#include "ZerezozuCore/SecureRandom.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Intentra {

// The extension program: each run answers one operation of the system, as JSON.
class IntentraExtension {
public:
    // Over the app group's copy; a decide reads only its one decision.
    IntentraExtension();
    explicit IntentraExtension(UserDataSource source, ZerezozuCore::RandomSource &random =
                                                          ZerezozuCore::currentRandomSource());

    // The compact JSON text that answers the command; the command's group folder is the
    // caller's to apply. Never fails.
    std::string respond(const Command &command) const;

    // The whole program over the arguments after its name. A --group-dir folder is put in
    // place of the app group for this process before anything is read, so the one resolution
    // that the app uses finds it. Prints the answer and a line feed on `out`, or a usage error
    // on `err`. Returns the exit status: 0 answered (the help included), 1 the answer could not
    // be written, 2 usage error.
    static int main(const std::vector<std::string> &arguments, std::ostream &out,
                    std::ostream &err);

private:
    UserDataSource m_source;
    DecisionSource m_decisions;
    ZerezozuCore::RandomSource &m_random;
};

} // namespace Intentra
