<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CounterWindow</name>
    <message numerus="yes">
        <source>Clicked: %1</source>
        <extracomment>The count of clicks on the button so far; %1 is the number.</extracomment>
        <translation>
            <numerusform>Geklickt: %1</numerusform>
            <numerusform>Geklickt: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>C++ Qt Example</source>
        <translation>C++-Qt-Beispiel</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Click Me!</source>
        <translation>Klicken!</translation>
    </message>
</context>
<context>
    <name>CustomMessage</name>
    <message>
        <source>Custom Message</source>
        <translation>Eigene Nachricht</translation>
    </message>
    <message>
        <source>This is a custom, modern message box.</source>
        <translation>Dies ist ein eigenes, modernes Meldungsfenster.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
