<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>GamepadTester</name>
    <message>
        <source>D-pad left</source>
        <translation>крестовина влево</translation>
    </message>
    <message>
        <source>D-pad up</source>
        <translation>крестовина вверх</translation>
    </message>
    <message>
        <source>D-pad right</source>
        <translation>крестовина вправо</translation>
    </message>
    <message>
        <source>D-pad down</source>
        <translation>крестовина вниз</translation>
    </message>
    <message>
        <source>left stick left</source>
        <translation>левый стик влево</translation>
    </message>
    <message>
        <source>left stick up</source>
        <translation>левый стик вверх</translation>
    </message>
    <message>
        <source>left stick right</source>
        <translation>левый стик вправо</translation>
    </message>
    <message>
        <source>left stick down</source>
        <translation>левый стик вниз</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>right trigger</source>
        <translation>правый курок</translation>
    </message>
    <message>
        <source>left trigger</source>
        <translation>левый курок</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>No gamepad connected</source>
        <translation>Геймпад не подключён</translation>
    </message>
    <message>
        <source>Pressed: %1</source>
        <translation>Нажато: %1</translation>
    </message>
    <message>
        <source>Press a button or move the stick to try it.</source>
        <translation>Нажмите кнопку или наклоните стик для проверки.</translation>
    </message>
</context>
<context>
    <name>KeyButton</name>
    <message>
        <source>Press a key...</source>
        <translation>Нажмите клавишу...</translation>
    </message>
</context>
<context>
    <name>KeyName</name>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <translation>Enter на цифровом блоке</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>AltGr</source>
        <translation>AltGr</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Up arrow</source>
        <translation>Стрелка вверх</translation>
    </message>
    <message>
        <source>Down arrow</source>
        <translation>Стрелка вниз</translation>
    </message>
    <message>
        <source>Left arrow</source>
        <translation>Стрелка влево</translation>
    </message>
    <message>
        <source>Right arrow</source>
        <translation>Стрелка вправо</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Print Screen</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Keypad Up</source>
        <translation>Вверх на цифровом блоке</translation>
    </message>
    <message>
        <source>Keypad Down</source>
        <translation>Вниз на цифровом блоке</translation>
    </message>
    <message>
        <source>Keypad Left</source>
        <translation>Влево на цифровом блоке</translation>
    </message>
    <message>
        <source>Keypad Right</source>
        <translation>Вправо на цифровом блоке</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <translation>%1 на цифровом блоке</translation>
    </message>
    <message>
        <source>Left %1</source>
        <translation>Левый %1</translation>
    </message>
    <message>
        <source>Right %1</source>
        <translation>Правый %1</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Вверх</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>В&amp;низ</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>В&amp;лево</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>Вп&amp;раво</translation>
    </message>
    <message>
        <source>L&amp;aser</source>
        <translation>Ла&amp;зер</translation>
    </message>
    <message>
        <source>&amp;Torpedo</source>
        <translation>&amp;Торпеда</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Пауза</translation>
    </message>
    <message>
        <source>Co&amp;ntinue after a level</source>
        <translation>Про&amp;должить после уровня</translation>
    </message>
    <message>
        <source>T&amp;itle screen</source>
        <translation>Титульный &amp;экран</translation>
    </message>
    <message>
        <source>none</source>
        <translation>без масштабирования</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>целочисленный масштаб</translation>
    </message>
    <message>
        <source>fit</source>
        <translation>по размеру экрана</translation>
    </message>
    <message>
        <source>Vantor settings</source>
        <translation>Настройки Vantor</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Settings file: %1</source>
        <translation>Файл настроек: %1</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Экран</translation>
    </message>
    <message>
        <source>Displa&amp;y mode:</source>
        <translation>Ре&amp;жим экрана:</translation>
    </message>
    <message>
        <source>tick: one picture every 50 ms step of the game, as always</source>
        <translation>по шагам: одна картинка на каждый шаг игры (50 мс), как всегда</translation>
    </message>
    <message>
        <source>smooth: at the monitor&apos;s rate, shown up to one step (50 ms) late</source>
        <translation>плавно: с частотой монитора, с отставанием до одного шага (50 мс)</translation>
    </message>
    <message>
        <source>predicted: at the monitor&apos;s rate, ahead along each last move, no delay</source>
        <translation>с предсказанием: с частотой монитора, с опережением по последнему движению, без отставания</translation>
    </message>
    <message>
        <source>M&amp;otion:</source>
        <translation>Дв&amp;ижение:</translation>
    </message>
    <message>
        <source>primary</source>
        <translation>основной</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (не подключён)</translation>
    </message>
    <message>
        <source>&amp;Monitor:</source>
        <translation>&amp;Монитор:</translation>
    </message>
    <message>
        <source>Keys (press a button, then the key)</source>
        <translation>Клавиши (нажмите кнопку, затем клавишу)</translation>
    </message>
    <message>
        <source>Restore de&amp;fault keys</source>
        <translation>Вернуть клавиши по &amp;умолчанию</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Игра</translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>&amp;Язык:</translation>
    </message>
    <message>
        <source>Pause &amp;when another window takes the keyboard</source>
        <translation>Пауза, &amp;когда клавиатуру забирает другое окно</translation>
    </message>
    <message>
        <source>Keep a replay of every level played</source>
        <translation>&amp;Хранить повтор каждого сыгранного уровня</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>&amp;Hear a test sound</source>
        <translation>Прослу&amp;шать пробный звук</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Громкость:</translation>
    </message>
    <message>
        <source>Mut&amp;e every sound</source>
        <translation>Выключить вс&amp;е звуки</translation>
    </message>
    <message>
        <source>Gamepads</source>
        <translation>Геймпады</translation>
    </message>
    <message>
        <source>Gamepad rum&amp;ble</source>
        <translation>Ви&amp;брация геймпада</translation>
    </message>
    <message>
        <source>%1 is the key of both %2 and %3.</source>
        <translation>Клавиша %1 назначена и на «%2», и на «%3».</translation>
    </message>
    <message>
        <source>Give each key to one action to save.</source>
        <translation>Чтобы сохранить, назначьте каждую клавишу только одному действию.</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Настройки не сохранены</translation>
    </message>
    <message>
        <source>The settings could not be saved to
%1

%2.

Nothing was changed.</source>
        <translation>Не удалось сохранить настройки в файл
%1

%2.

Ничего не изменено.</translation>
    </message>
    <message>
        <source>Bac&amp;kground music</source>
        <translation>Муз&amp;ыка во время игры</translation>
    </message>
    <message>
        <source>Music volume</source>
        <translation>Громкость музыки</translation>
    </message>
    <message>
        <source>Music volume, under the sound effects</source>
        <translation>Громкость музыки, тише звуковых эффектов</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
</TS>
