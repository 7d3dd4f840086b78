// monkey_test.h: the real window under thousands of random presses and
// many whole games, as a player could make them.
#pragma once

#include <QObject>

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheRulesAndTheScreenInStepThroughManyGames();
};
