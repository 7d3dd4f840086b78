// scale_factors_test.h: desktop scale factors made whole before Qt starts.
#pragma once

#include <QObject>

class ScaleFactorsTest : public QObject {
    Q_OBJECT

private slots:
    void aFactorBecomesTheNearestWholeOne_data();
    void aFactorBecomesTheNearestWholeOne();
    void everyFactorOfAScreenListBecomesWhole_data();
    void everyFactorOfAScreenListBecomesWhole();
    void bothVariablesAreMadeWholeAndNoneIsSetThatWasNot();
    void aCompositorsFractionalScaleMakesEachPixelWholeScreenPixels_data();
    void aCompositorsFractionalScaleMakesEachPixelWholeScreenPixels();
    void theEnvironmentsFactorIsReadAsQtReadsIt();
};
