#pragma once

#include <string>
#include <vector>

// Fails a test during which QML printed a TypeError or found a binding loop: both mean that a
// screen evaluated a binding against something that is not there, so part of it shows or does
// the wrong thing, whatever the test's own assertions say. The test programs' main() installs it
// once, after InitGoogleTest(); it then watches every test of the program, its fixture's set-up
// and tear-down included (what a scene prints while it is deleted counts for the test that made
// it), and names each warning with the QML file and line it came from.
//
// Everything else Qt prints is passed on unchanged to the handler that was installed before.
namespace QmlWarningGate {

void install();

// The warnings recorded since the running test began, which then no longer fail it: for a test
// that provokes one on purpose (the gate's own test).
std::vector<std::string> takeWarnings();

// While one lives, the warnings the gate watches for are recorded but not printed: for a test
// that provokes them on purpose, so that the test log holds only warnings nobody meant.
class Provoking {
public:
    Provoking();
    ~Provoking();
    Provoking(const Provoking &) = delete;
    Provoking &operator=(const Provoking &) = delete;
};

} // namespace QmlWarningGate
