// memory_form.h: Form1 with in-memory controls, and events delivered only
// where the real window would deliver them.
#pragma once

#include "form1.h"
#include "memory_controls.h"

#include <array>
#include <memory>

class MemoryForm {
public:
    // Form1 is created but not loaded; call load() as the window would.
    explicit MemoryForm(std::unique_ptr<RandomSource> random);

    void load() { form.Form_Load(); }

    // A press reaches the rules only on an enabled, visible card while the
    // title panel is hidden and no message is open. Returns whether it did.
    bool press(int card);
    bool pressCanReach(int card) const;
    // START is on the title panel: clickable only while it is shown.
    bool clickStart();
    // A tick of each timer, delivered only while it runs.
    void tickTimer1();
    bool tickTimer2();
    bool tickTimer3();
    // Ticks whichever delay timer runs until it stops; returns the count.
    int finishDelay();

    std::string pictureOf(int card) const { return cards[card].pictureName(); }

    std::unique_ptr<RandomSource> random;
    std::array<NamedPicture, faceCount> facePictures{
        NamedPicture{"mokepi0"}, NamedPicture{"mokepi1"}, NamedPicture{"mokepi2"},
        NamedPicture{"mokepi3"}, NamedPicture{"mokepi4"}};
    NamedPicture backPicture{"usiro"};
    std::array<MemoryImage, cardCount> cards;
    std::array<MemoryImage, faceCount> mokepi{
        MemoryImage{facePictures[0]}, MemoryImage{facePictures[1]}, MemoryImage{facePictures[2]},
        MemoryImage{facePictures[3]}, MemoryImage{facePictures[4]}};
    MemoryImage usiro{backPicture};
    MemoryTitlePanel title;
    MemoryTimer Timer1;
    MemoryTimer Timer2;
    MemoryTimer Timer3;
    MemorySurface surface;
    MemoryMessageBox message;
    Form1 form;

private:
    Form1Controls controls();
};
