/*
 * Gives the platform tests an application that runs without a real screen, on a backend that notes
 * each call before passing it on. Tests act on forms and timers, then compare the notes with what
 * the platform should have reported.
 */
#pragma once

#include "platform/component/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The headless backend, also keeping a log of what the platform told it.
class RecordingBackend : public platform::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;

    // Timer and form events share one list, so their order relative to each other can be checked;
    // changed areas are kept apart.
    std::vector<std::string> log;
    std::vector<platform::Rect> changedAreas;

    void timerStarted(platform::Timer& timer) override
    {
        log.push_back("started");
        HeadlessBackend::timerStarted(timer);
    }
    void timerStopped(platform::Timer& timer) override
    {
        log.push_back("stopped");
        HeadlessBackend::timerStopped(timer);
    }
    void formShown(platform::Form& form) override
    {
        log.push_back("shown");
        HeadlessBackend::formShown(form);
    }
    void formHidden(platform::Form& form) override
    {
        log.push_back("hidden");
        HeadlessBackend::formHidden(form);
    }
    void formDestroyed(platform::Form& form) override
    {
        log.push_back("destroyed");
        HeadlessBackend::formDestroyed(form);
    }
    void surfaceChanged(platform::Form& form, const platform::Rect& area) override
    {
        changedAreas.push_back(area);
        HeadlessBackend::surfaceChanged(form, area);
    }
};

// An application on a small headless screen, as each program would set it up.
class HeadlessApp : public ::testing::Test {
protected:
    // Declared before the application, which is built on it, so that it is also destroyed after
    // it.
    RecordingBackend backend { platform::Size { 64, 48 } };
    platform::Application application { backend, "Projecttest" };
};
