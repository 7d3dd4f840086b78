// pictures_test.h: the built-in pictures, read and decoded as the game reads them.
#pragma once

#include <QObject>

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyCardPictureIsAPlainGif87a_data();
    void everyCardPictureIsAPlainGif87a();
    void everyCardPictureIsACardOnTheWindowsGround_data();
    void everyCardPictureIsACardOnTheWindowsGround();
    void theHeadIsTheSameOnEveryCardAndOnlyTheFacesDiffer();
    void theIconIsFaceZeroOnATransparentGround();
    void theWebPagesIconsAreTheIconEnlargedWithoutSmoothing_data();
    void theWebPagesIconsAreTheIconEnlargedWithoutSmoothing();
};
