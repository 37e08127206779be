/*
 * Hands the command line to the extension and returns its exit code.
 */
#include "Intentra/IntentraExtension.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    // An argc of 0 leaves no program name to skip, so the list stays empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Intentra::IntentraExtension::main(arguments, std::cout, std::cerr);
}
