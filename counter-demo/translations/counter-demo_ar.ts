<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>CounterWindow</name>
    <message numerus="yes">
        <source>Clicked: %1</source>
        <extracomment>The count of clicks on the button so far; %1 is the number.</extracomment>
        <translation>
            <numerusform>%1 نقرة</numerusform>
            <numerusform>نقرة واحدة</numerusform>
            <numerusform>نقرتان</numerusform>
            <numerusform>%1 نقرات</numerusform>
            <numerusform>%1 نقرة</numerusform>
            <numerusform>%1 نقرة</numerusform>
        </translation>
    </message>
    <message>
        <source>C++ Qt Example</source>
        <translatorcomment>A left-to-right mark (U+200E) follows &quot;C++&quot;, so that its pluses stay to the right of the C.</translatorcomment>
        <translation>مثال Qt بلغة C++‎</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;ملف</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;فتح</translation>
    </message>
    <message>
        <source>Click Me!</source>
        <translation>انقر هنا!</translation>
    </message>
</context>
<context>
    <name>CustomMessage</name>
    <message>
        <source>Custom Message</source>
        <translation>رسالة مخصصة</translation>
    </message>
    <message>
        <source>This is a custom, modern message box.</source>
        <translation>هذا مربع رسائل مخصص وحديث.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
</TS>
