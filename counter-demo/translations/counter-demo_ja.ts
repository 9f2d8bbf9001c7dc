<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CounterWindow</name>
    <message numerus="yes">
        <source>Clicked: %1</source>
        <extracomment>The count of clicks on the button so far; %1 is the number.</extracomment>
        <translation>
            <numerusform>クリック数: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>C++ Qt Example</source>
        <translation>C++ Qt サンプル</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <source>Click Me!</source>
        <translation>クリック！</translation>
    </message>
</context>
<context>
    <name>CustomMessage</name>
    <message>
        <source>Custom Message</source>
        <translation>カスタムメッセージ</translation>
    </message>
    <message>
        <source>This is a custom, modern message box.</source>
        <translation>これはカスタムのモダンなメッセージボックスです。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
</TS>
