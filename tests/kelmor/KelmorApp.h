#pragma once

#include "WorkingFolder.h"
#include "kelmor/Kelmor.h"
#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

// The repair utility started as its main function starts it, on the headless
// backend, in an empty working folder of its own.
class KelmorApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        application.createForm(Kelmor::Form1);
        application.run();
    }

    // A click in the middle of the button, where a user would click.
    void clickButton()
    {
        const platform::Rect& r = Kelmor::Form1->Button1->bounds();
        backend.click(*Kelmor::Form1, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // The window is up and the program has not been asked to end.
    void expectStillRunning()
    {
        EXPECT_TRUE(Kelmor::Form1->visible());
        EXPECT_TRUE(backend.onScreen(*Kelmor::Form1));
        EXPECT_FALSE(backend.quitRequested());
    }

    WorkingFolder folder;
    platform::HeadlessBackend backend;
    platform::Application application { backend, platform::applicationTitle("ProjectKelmor") };
};
