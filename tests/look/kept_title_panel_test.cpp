// What stays drawn on the title panel, as both front ends draw it again.
#include "kept_title_panel.h"

#include <gtest/gtest.h>

namespace {

// Counts how often a front end would draw the panel afresh.
class CountingPanel : public KeptTitlePanel {
public:
    void setVisible(bool) override {}
    void setSize(int, int) override {}
    void move(int, int) override {}

    int changes = 0;

private:
    void keptChanged() override { ++changes; }
};

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb green{0, 255, 0};

} // namespace

TEST(KeptTitlePanel, StartsBlackAndEmptyAndKeepsNothingDrawnWithoutPersistence)
{
    CountingPanel panel;
    EXPECT_EQ(panel.back(), black);
    panel.drawText("もけぴそろえ");
    panel.setAutoRedraw(true);
    panel.setAutoRedraw(false);
    panel.drawText("もけぴそろえ");
    EXPECT_TRUE(panel.kept().empty());
    EXPECT_EQ(panel.changes, 0);
}

TEST(KeptTitlePanel, KeepsEachTextWithThePenColourAndSizeItWasDrawnWith)
{
    CountingPanel panel;
    panel.setAutoRedraw(true);
    panel.setPenPosition(15, 140);
    panel.drawText("あそびかた");
    panel.setPenPosition(13, 33);
    panel.setForeColor(green);
    panel.setFontSize(48);
    panel.drawText("もけぴそろえ");
    const std::vector<KeptTitlePanel::Text> kept{{15, 140, white, defaultPoints, "あそびかた"},
                                                 {13, 33, green, 48, "もけぴそろえ"}};
    EXPECT_EQ(panel.kept(), kept);
    EXPECT_EQ(panel.changes, 2);

    // Nothing drawn yet changes with the pen, colour or size that follow.
    panel.setPenPosition(0, 0);
    panel.setForeColor(black);
    panel.setFontSize(11);
    EXPECT_EQ(panel.kept(), kept);
    EXPECT_EQ(panel.changes, 2);
}

TEST(KeptTitlePanel, ANewBackgroundWipesEverythingDrawnSoFar)
{
    CountingPanel panel;
    panel.setAutoRedraw(true);
    panel.drawText("SCORE 3");
    panel.setBackColor(green);
    EXPECT_EQ(panel.back(), green);
    EXPECT_TRUE(panel.kept().empty());
    EXPECT_EQ(panel.changes, 2);

    // Persistence stays on, and the pen, colour and size stay too.
    panel.setPenPosition(10, 30);
    panel.setForeColor(green);
    panel.setFontSize(48);
    panel.setBackColor(black);
    panel.drawText("もけぴそろえ");
    const std::vector<KeptTitlePanel::Text> kept{{10, 30, green, 48, "もけぴそろえ"}};
    EXPECT_EQ(panel.kept(), kept);
}
