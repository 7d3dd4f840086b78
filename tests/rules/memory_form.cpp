// memory_form.cpp: a form wired to in-memory controls, for the rules' tests.
#include "memory_form.h"

MemoryForm::MemoryForm(std::unique_ptr<RandomSource> source)
    : random(std::move(source)), form(controls())
{
}

Form1Controls MemoryForm::controls()
{
    return {addressesOf<ImageControl, cardCount>(cards), addressesOf<const ImageControl, faceCount>(mokepi),
            &usiro, &title, &Timer1, &Timer2, &Timer3, &surface, &message, random.get()};
}

bool MemoryForm::pressCanReach(int card) const
{
    // An open message keeps every press off the game, as the windows do.
    return !message.isOpen() && !title.visible && cards[card].enabled && cards[card].visible;
}

bool MemoryForm::press(int card)
{
    if (!pressCanReach(card))
        return false;
    form.card_MouseDown(card, 1, 0, 16, 16);
    return true;
}

bool MemoryForm::clickStart()
{
    if (!title.visible)
        return false;
    form.Command1_Click();
    return true;
}

void MemoryForm::tickTimer1()
{
    if (Timer1.running())
        form.Timer1_Timer();
}

bool MemoryForm::tickTimer2()
{
    if (!Timer2.running())
        return false;
    form.Timer2_Timer();
    return true;
}

bool MemoryForm::tickTimer3()
{
    if (!Timer3.running())
        return false;
    form.Timer3_Timer();
    return true;
}

int MemoryForm::finishDelay()
{
    int ticks = 0;
    while (tickTimer2() || tickTimer3())
        ++ticks;
    return ticks;
}
