#pragma once

#include "platform/component/Controls.h"
#include "platform/component/Form.h"

// The title window: the background picture with a start and an exit picture.
class TForm2 : public platform::Form {
public:
    TForm2();

    platform::PictureBox* Image1 = nullptr;
    platform::PictureBox* Image2 = nullptr;
    platform::PictureBox* Image3 = nullptr;

    void FormShow();
    void Image2Click();
    void Image3Click();
};

extern TForm2* Form2;
