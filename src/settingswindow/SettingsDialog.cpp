/*
 * Builds the settings window from a Settings value and turns the controls back into one on saving.
 * Each group method creates its controls and stores them in members, which the tab order, the
 * conflict check and chosen() then use, so all groups must be built before those run. The texts of
 * the controls as first shown are kept as a baseline, and Save writes only what differs from it.
 * Conflicting keys disable Save, and accept() relies on that state.
 */
#include "settingswindow/SettingsDialog.h"

#include "platform/component/Error.h"
#include "settingswindow/GamepadTester.h"
#include "settingswindow/KeyLabel.h"
#include "settingswindow/SettingsSaver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iostream>

namespace settingswindow {

namespace {

using settings::KeyAction;

// Each action's label, in the order of KeyAction; "&" marks its mnemonic.
constexpr std::array<const char*, settings::KeyActions.size()> ActionLabels {
    QT_TRANSLATE_NOOP("SettingsDialog", "&Up"),
    QT_TRANSLATE_NOOP("SettingsDialog", "&Down"),
    QT_TRANSLATE_NOOP("SettingsDialog", "&Left"),
    QT_TRANSLATE_NOOP("SettingsDialog", "&Right"),
    QT_TRANSLATE_NOOP("SettingsDialog", "L&aser"),
    QT_TRANSLATE_NOOP("SettingsDialog", "&Torpedo"),
    QT_TRANSLATE_NOOP("SettingsDialog", "&Pause"),
    QT_TRANSLATE_NOOP("SettingsDialog", "Co&ntinue after a level"),
    QT_TRANSLATE_NOOP("SettingsDialog", "T&itle screen"),
};

// The display modes, in the order of platform::ScalingNames.
constexpr std::array<const char*, platform::ScalingNames.size()> ScalingLabels {
    QT_TRANSLATE_NOOP("SettingsDialog", "none"),
    QT_TRANSLATE_NOOP("SettingsDialog", "integer"),
    QT_TRANSLATE_NOOP("SettingsDialog", "fit"),
};

QString actionLabel(KeyAction action)
{
    // The action's numeric value is the index into the table. The text is translated here, at each
    // call, as the table holds only the English source.
    return SettingsDialog::tr(ActionLabels[static_cast<std::size_t>(action)]);
}

QString plainLabel(KeyAction action)
{
    // For running text, where no mnemonic is wanted: "L&aser" becomes "Laser". The mark is removed
    // after translation, so it may stand at another letter in each language.
    return actionLabel(action).remove(QLatin1Char('&'));
}

} // namespace

SettingsDialog::SettingsDialog(std::filesystem::path file, const settings::Settings& current, platform::GamepadPump& gamepads)
    : m_file(std::move(file))
{
    setWindowTitle(tr("Vantor settings"));
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(displayGroup(current.display));
    left->addWidget(gameGroup(current.game));
    left->addWidget(soundGroup(current.sound));
    left->addWidget(gamepadGroup(current.gamepad, gamepads));
    left->addStretch();
    columns->addLayout(left);
    columns->addWidget(keysGroup(current.keys));

    auto* buttons = new QDialogButtonBox;
    m_save = buttons->addButton(tr("&Save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    // Enter then saves from wherever the focus is, as long as no other button claims it; hence
    // setAutoDefault(false) on the other push buttons made in this class.
    m_save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addWidget(new QLabel(tr("Settings file: %1").arg(QString::fromStdString(m_file.string()))));
    page->addWidget(buttons);
    // Comes after the layouts are in place, since Qt can order two widgets only within the same
    // window.
    orderTabs(buttons->button(QDialogButtonBox::Close));
    // Needs both the key buttons and m_save, so it cannot run inside keysGroup(), which is called
    // before Save exists.
    showConflicts();
    // Taken from the controls, not from `current`, so both sides of the later comparison pass
    // through the same conversions. Only what is changed in the window after this point counts as
    // a change.
    m_shown = settings::textsOf(chosen());
}

void SettingsDialog::orderTabs(QWidget* close)
{
    // Down the left column, then the keys, then the buttons: as they are seen.
    std::vector<QWidget*> order { m_scale, m_motion, m_screen, m_language, m_pause, m_replays, m_volume, m_test,
        m_music, m_musicVolume, m_mute, m_rumble };
    order.insert(order.end(), m_keys.begin(), m_keys.end());
    order.insert(order.end(), { m_defaults, m_save, close });
    // setTabOrder links just two widgets, so the chain is built pair by pair: the first to the
    // second, the second to the third, up to Close.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QWidget* SettingsDialog::displayGroup(const settings::DisplaySettings& display)
{
    auto* group = new QGroupBox(tr("Display"));
    auto* form = new QFormLayout(group);
    m_scale = new QComboBox;
    for (const char* label : ScalingLabels)
        m_scale->addItem(tr(label));
    // The index is the enum's value, and chosen() casts it back. The items must therefore keep the
    // enum's order, or another mode would be shown and saved.
    m_scale->setCurrentIndex(static_cast<int>(display.scale));
    form->addRow(tr("Displa&y mode:"), m_scale);

    // In the order of platform::MotionMode.
    m_motion = new QComboBox;
    m_motion->addItem(tr("tick: one picture every 50 ms step of the game, as always"));
    m_motion->addItem(tr("smooth: at the monitor's rate, shown up to one step (50 ms) late"));
    m_motion->addItem(tr("predicted: at the monitor's rate, ahead along each last move, no delay"));
    m_motion->setCurrentIndex(static_cast<int>(display.motion));
    form->addRow(tr("M&otion:"), m_motion);

    // Monitors by their output names; the empty name is the primary one.
    m_screen = new QComboBox;
    // The visible text is translated, while the item's data holds the name that is saved: here an
    // empty one.
    m_screen->addItem(tr("primary"), QString());
    for (const QScreen* screen : QGuiApplication::screens())
        m_screen->addItem(screen->name(), screen->name());
    const QString chosen = QString::fromStdString(display.screen);
    // Searches the data, not the visible text; -1 means that no connected monitor has the name.
    int index = m_screen->findData(chosen);
    if (index < 0) {
        // A monitor not connected now stays the choice until another is made.
        m_screen->addItem(tr("%1 (not connected)").arg(chosen), chosen);
        // The item was just added last. With the primary entry and two monitors listed before it,
        // the count is 4 and the index 3.
        index = m_screen->count() - 1;
    }
    m_screen->setCurrentIndex(index);
    form->addRow(tr("&Monitor:"), m_screen);
    return group;
}

QWidget* SettingsDialog::keysGroup(const settings::KeySettings& keys)
{
    auto* group = new QGroupBox(tr("Keys (press a button, then the key)"));
    auto* form = new QFormLayout(group);
    for (const settings::KeyActionInfo& info : settings::KeyActions) {
        // The action's value is also its place in m_keys, so the array matches the lists that
        // showConflicts() and chosen() fill by index.
        const auto at = static_cast<std::size_t>(info.action);
        // The callback runs when the player has pressed a new key. setKeys() does not call it, so
        // filling the buttons here does not reach showConflicts() while m_conflicts and m_save are
        // still missing.
        m_keys[at] = new KeyButton(group, [this] { showConflicts(); });
        m_keys[at]->setKeys(keys[info.action]);
        form->addRow(actionLabel(info.action), m_keys[at]);
    }
    auto* defaults = m_defaults = new QPushButton(tr("Restore de&fault keys"));
    // In a dialog a push button would otherwise take Enter while it has the focus, and Enter would
    // restore the keys instead of saving.
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, [this] {
        // Only the buttons change; the file keeps the old keys until Save.
        const settings::KeyLists names = settings::defaultKeyLists();
        for (std::size_t i = 0; i < names.size(); ++i)
            m_keys[i]->setKeys(names[i]);
        // One check after all the buttons are set, as setKeys() triggers none. Checking in the
        // loop would report clashes between new defaults and keys not yet replaced.
        showConflicts();
    });
    form->addRow(defaults);
    m_conflicts = new QLabel;
    m_conflicts->setWordWrap(true);
    m_conflicts->setStyleSheet(QStringLiteral("color: #b00000"));
    form->addRow(m_conflicts);
    return group;
}

QWidget* SettingsDialog::gameGroup(const settings::GameSettings& game)
{
    auto* group = new QGroupBox(tr("Game"));
    auto* form = new QFormLayout(group);
    m_language = new QComboBox;
    // The names are not passed through tr(), so each language is listed in its own words whatever
    // the window's language is. Their order must match both the language enum, used to select the
    // current one, and texts::LanguageCodes, through which chosen() maps the index back.
    m_language->addItem(QStringLiteral("Русский"));
    m_language->addItem(QStringLiteral("English"));
    m_language->setCurrentIndex(static_cast<int>(game.language));
    form->addRow(tr("Lan&guage:"), m_language);
    m_pause = new QCheckBox(tr("Pause &when another window takes the keyboard"));
    m_pause->setChecked(game.pauseWhenInactive);
    form->addRow(m_pause);
    // Every English letter is some other control's mnemonic already: this
    // box is reached with Tab.
    m_replays = new QCheckBox(tr("Keep a replay of every level played"));
    m_replays->setChecked(game.replays);
    form->addRow(m_replays);
    return group;
}

QWidget* SettingsDialog::soundGroup(const settings::SoundSettings& sound)
{
    auto* group = new QGroupBox(tr("Sound"));
    auto* form = new QFormLayout(group);
    m_volume = new QSpinBox;
    m_volume->setRange(0, platform::Volume::Full);
    m_volume->setSuffix(QStringLiteral(" %"));
    m_volume->setValue(sound.volume.percent());
    auto* test = m_test = new QPushButton(tr("&Hear a test sound"));
    test->setAutoDefault(false);
    // Reads the spin box at the moment of the click, so the player hears the volume now entered,
    // saved or not.
    connect(test, &QPushButton::clicked, this, [this] { m_sound.play(platform::Volume(m_volume->value())); });
    auto* volumeRow = new QHBoxLayout;
    volumeRow->addWidget(m_volume);
    volumeRow->addWidget(test);
    // The row's field is a layout, for which the form sets no buddy by itself. Without setBuddy()
    // the mnemonic would not lead to the spin box.
    auto* volumeLabel = new QLabel(tr("&Volume:"));
    volumeLabel->setBuddy(m_volume);
    form->addRow(volumeLabel, volumeRow);

    m_music = new QCheckBox(tr("Bac&kground music"));
    m_music->setChecked(sound.music);
    m_musicVolume = new QSlider(Qt::Horizontal);
    m_musicVolume->setRange(0, platform::Volume::Full);
    m_musicVolume->setPageStep(10);
    m_musicVolume->setValue(sound.musicVolume.percent());
    m_musicVolume->setAccessibleName(tr("Music volume"));
    m_musicVolume->setToolTip(tr("Music volume, under the sound effects"));
    auto* musicPercent = new QLabel;
    const auto showPercent = [musicPercent](int percent) { musicPercent->setText(tr("%1 %").arg(percent)); };
    // The slider got its value before the signal was connected, so the label's first text has to
    // be set by hand.
    showPercent(m_musicVolume->value());
    connect(m_musicVolume, &QSlider::valueChanged, musicPercent, showPercent);
    auto* musicRow = new QHBoxLayout;
    musicRow->addWidget(m_musicVolume);
    musicRow->addWidget(musicPercent);
    // The check box takes the place of the row's label, next to the slider it governs.
    form->addRow(m_music, musicRow);

    m_mute = new QCheckBox(tr("Mut&e every sound"));
    m_mute->setChecked(sound.mute);
    // Muted, the game plays nothing: neither does the test, and the music's
    // choices wait until sound comes back.
    const auto showMuted = [this, test](bool muted) {
        test->setEnabled(!muted);
        m_music->setEnabled(!muted);
        // The slider needs both conditions: with mute taken off but music unchecked it stays
        // disabled. Disabling leaves the values alone, so chosen() still reads the music settings
        // while muted.
        m_musicVolume->setEnabled(!muted && m_music->isChecked());
    };
    // setChecked() above ran before the connection existed, so the initial state is applied
    // directly.
    showMuted(sound.mute);
    connect(m_mute, &QCheckBox::toggled, this, showMuted);
    // The same condition seen from the other box, so the slider ends up alike whichever of the two
    // is toggled last.
    connect(m_music, &QCheckBox::toggled, this, [this] { m_musicVolume->setEnabled(m_music->isChecked() && !m_mute->isChecked()); });
    form->addRow(m_mute);
    return group;
}

QWidget* SettingsDialog::gamepadGroup(const settings::GamepadSettings& gamepad, platform::GamepadPump& gamepads)
{
    auto* group = new QGroupBox(tr("Gamepads"));
    auto* column = new QVBoxLayout(group);
    // The tester refers to the pump until it is destroyed along with this dialog, so the pump
    // passed to the constructor must live longer than the dialog.
    column->addWidget(new GamepadTester(gamepads));
    m_rumble = new QCheckBox(tr("Gamepad rum&ble"));
    m_rumble->setChecked(gamepad.rumble);
    column->addWidget(m_rumble);
    return group;
}

// Compares the keys now on the buttons, not the saved ones, and sets the message and the Save
// button together. It has to run after every change of keys, because accept() looks only at
// whether Save is enabled.
void SettingsDialog::showConflicts()
{
    settings::KeyLists names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = m_keys[i]->keys();
    QStringList lines;
    // One line for each clash, naming the key and both actions. For a key shared by Up and Laser
    // the line reads "... is the key of both Up and Laser."
    for (const settings::KeyClash& clash : settings::clashesIn(names))
        lines << tr("%1 is the key of both %2 and %3.").arg(keyLabel(clash.key), plainLabel(clash.first), plainLabel(clash.second));
    if (!lines.empty())
        lines << tr("Give each key to one action to save.");
    m_conflicts->setText(lines.join(QLatin1Char('\n')));
    // Hidden when there is nothing to say, so that the empty label takes no room in the form.
    m_conflicts->setVisible(!lines.empty());
    m_save->setEnabled(lines.empty());
}

// The reverse of the group methods: every control is read back into the field it was filled from.
// A new setting needs its line here as well, or its default would be taken as the player's choice.
settings::Settings SettingsDialog::chosen() const
{
    settings::Settings chosen;
    chosen.display.scale = static_cast<platform::Scaling>(m_scale->currentIndex());
    // Takes the item's data, so the saved name is free of the "(not connected)" note and is empty
    // for the primary monitor.
    chosen.display.screen = m_screen->currentData().toString().toStdString();
    chosen.display.motion = static_cast<platform::MotionMode>(m_motion->currentIndex());
    // Save waits until no key is two actions', so none is undone here.
    settings::KeyTable::Choices keys;
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        keys[i] = m_keys[i]->keys();
    chosen.keys.table = settings::KeyTable::settle(keys, [](const settings::KeyTable::Undone&) {});
    // Here the index goes through the table instead of a cast; at() throws if the box ever lists
    // more languages than the table has.
    chosen.game.language = texts::LanguageCodes.at(static_cast<std::size_t>(m_language->currentIndex())).language;
    chosen.game.pauseWhenInactive = m_pause->isChecked();
    chosen.game.replays = m_replays->isChecked();
    chosen.sound.volume = platform::Volume(m_volume->value());
    chosen.sound.mute = m_mute->isChecked();
    chosen.sound.music = m_music->isChecked();
    chosen.sound.musicVolume = platform::Volume(m_musicVolume->value());
    chosen.gamepad.rumble = m_rumble->isChecked();
    return chosen;
}

void SettingsDialog::accept()
{
    // Enter reaches here even while Save is greyed out.
    if (!m_save->isEnabled())
        return;
    try {
        // Only the changed settings are handed over, so a value altered in the file by something
        // else while the window is open is not overwritten with the one shown here.
        saveSettings(m_file, settings::changedTexts(m_shown, settings::textsOf(chosen())));
    } catch (const platform::Error& error) {
        std::cerr << "vantor-settings: the settings could not be saved to " << m_file.string() << ": " << error.what() << "\n";
        QMessageBox::critical(this, tr("Settings not saved"),
            tr("The settings could not be saved to\n%1\n\n%2.\n\nNothing was changed.")
                .arg(QString::fromStdString(m_file.string()), QString::fromUtf8(error.what())));
        // The dialog stays open with the player's choices, and m_shown is unchanged, so another
        // Save tries the same changes again.
        return;
    }
    // Closes the window with the accepted result, and is reached only once saving has raised no
    // error.
    QDialog::accept();
}

} // namespace settingswindow
