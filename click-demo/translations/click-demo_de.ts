<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ClickWindow</name>
    <message>
        <source>C++ Qt Example</source>
        <translation>C++-Qt-Beispiel</translation>
    </message>
    <message>
        <source>Click Me!</source>
        <translation>Klicken!</translation>
    </message>
</context>
<context>
    <name>HelloMessage</name>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Hello from C++!</source>
        <translation>Hallo aus C++!</translation>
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
