// game_window_test.h: the game window on the offscreen platform.
#pragma once

#include <QObject>

class GameWindowTest : public QObject {
    Q_OBJECT

private slots:
    void isAFixedCyanWindowWithACloseButtonOnly();
    void opensWholeOnOneScreenCentredOnIt_data();
    void opensWholeOnOneScreenCentredOnIt();
    void titlePanelShowsTheTitleItsShadowAndTheHowTo();
    void pressesBeforeStartNeverReachACard();
    void startHidesThePanelAndDeals();
    void aPressTurnsTheCardDrawnOnTopOnly();
    void aQuickSecondPressOnANearbyCardCountsOnce();
    void noKeyChangesTheGame_data();
    void noKeyChangesTheGame();
    void statusLinesAreDrawnInBlackInTheCorner();
    void cardsStayCrispWhenScaledUp();
    void aLostGameShowsTheScoreAndBringsThePanelBackAsItWas();
    void aWindowMadeLargerShowsTheGameAsItIsInTheMiddle_data();
    void aWindowMadeLargerShowsTheGameAsItIsInTheMiddle();
    void whatShowsIsDrawnAgainWhenTheWindowIsActivated_data();
    void whatShowsIsDrawnAgainWhenTheWindowIsActivated();
    void timersRoundUpToTheSystemTick_data();
    void timersRoundUpToTheSystemTick();
};
