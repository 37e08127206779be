#pragma once

#include <QTest>
#include <utility>

// Waits in real time (presentations and cross-fades animate on the wall clock) until
// `condition` holds; false when it still does not after `timeoutMs`. Assert on the answer:
// QtTest's QTRY_, QVERIFY and QCOMPARE report nothing under GoogleTest, they only end the test
// early as passed.
template<class Condition>
bool eventually(Condition &&condition, int timeoutMs = 5000) {
    return QTest::qWaitFor(std::forward<Condition>(condition), timeoutMs);
}
