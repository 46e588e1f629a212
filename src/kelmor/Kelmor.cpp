#include "kelmor/Kelmor.h"

#include "gamefiles/Progress.h"
#include "texts/Texts.h"

namespace Kelmor {

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    const texts::Texts& chosen = texts::chosenTexts();
    caption = chosen.repairCaption;
    color = platform::clBtnFace;
    fontHeight = 11;
    outerBounds = { 204, 230, 204 + 696, 230 + 480 };

    Button1 = &add<platform::PushButton>(platform::Rect { 136, 168, 136 + 473, 168 + 25 },
        std::string(chosen.repairButton), 0);
    Button1->onClick = [this] { Button1Click(); };
}

// No question before and no message after: a failure reaches the error box
// through the file error, and the window stays open either way.
void TForm1::Button1Click()
{
    gamefiles::SaveProgress(1, 10);
}

} // namespace Kelmor
