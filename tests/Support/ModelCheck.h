#pragma once

#include <QAbstractItemModelTester>
#include <QtGlobal>

class QAbstractItemModel;

// Runs Qt's model tester over `model` for as long as it lives: every change the model makes
// is checked against the rules views rely on (row counts, indexes, parents, the begin/end
// pairs of its signals). What the tester finds is a GoogleTest failure of the running test;
// QtTest's own reporting would say nothing under GoogleTest.
class ModelCheck {
public:
    explicit ModelCheck(QAbstractItemModel *model);
    ~ModelCheck();
    ModelCheck(const ModelCheck &) = delete;
    ModelCheck &operator=(const ModelCheck &) = delete;

private:
    QtMessageHandler m_previousHandler;
    QAbstractItemModelTester m_tester;
};
