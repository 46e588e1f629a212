#pragma once

#include "platform/component/Controls.h"
#include "platform/component/Form.h"

namespace Kelmor {

// The repair utility's one window: a button that sets the progress file back
// to level 1 of 10.
class TForm1 : public platform::Form {
public:
    TForm1();

    platform::PushButton* Button1 = nullptr;

    void Button1Click();
};

extern TForm1* Form1;

} // namespace Kelmor
