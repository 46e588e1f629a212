#pragma once

#include "settings/Settings.h"
#include "settings/SettingsText.h"
#include "settingswindow/KeyButton.h"
#include "settingswindow/TestSound.h"

#include <QCoreApplication>
#include <QDialog>

#include <array>
#include <filesystem>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace platform {
class GamepadPump;
}

namespace settingswindow {

// Every setting of the player on one page. Save (Enter) writes those the
// player changed into the settings file as it is then, and closes; a file
// that cannot be written is told in a box and nothing changes. Escape closes
// without saving.
class SettingsDialog : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(SettingsDialog)

public:
    SettingsDialog(std::filesystem::path file, const settings::Settings& current, platform::GamepadPump& gamepads);

    // The settings as the page shows them.
    settings::Settings chosen() const;

    void accept() override;

private:
    QWidget* displayGroup(const settings::DisplaySettings& display);
    QWidget* keysGroup(const settings::KeySettings& keys);
    QWidget* gameGroup(const settings::GameSettings& game);
    QWidget* soundGroup(const settings::SoundSettings& sound);
    QWidget* gamepadGroup(const settings::GamepadSettings& gamepad, platform::GamepadPump& gamepads);
    void showConflicts();
    void orderTabs(QWidget* close);

    std::filesystem::path m_file;
    // The settings as the page first showed them: a save writes only the others.
    std::vector<settings::SettingText> m_shown;
    QComboBox* m_scale = nullptr;
    QComboBox* m_motion = nullptr;
    QComboBox* m_screen = nullptr;
    std::array<KeyButton*, settings::KeyActions.size()> m_keys {};
    QLabel* m_conflicts = nullptr;
    QComboBox* m_language = nullptr;
    QCheckBox* m_pause = nullptr;
    QCheckBox* m_replays = nullptr;
    QSpinBox* m_volume = nullptr;
    QCheckBox* m_mute = nullptr;
    QCheckBox* m_music = nullptr;
    QSlider* m_musicVolume = nullptr;
    QCheckBox* m_rumble = nullptr;
    QPushButton* m_test = nullptr;
    QPushButton* m_defaults = nullptr;
    QPushButton* m_save = nullptr;
    TestSound m_sound;
};

} // namespace settingswindow
