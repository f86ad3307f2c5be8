// The program's pictures, painted as vector shapes at whatever size and pixel ratio they are
// asked for, so they stay sharp at every scale.
#pragma once

#include <QIcon>

class QPainter;
class QRectF;

namespace ui {

enum class IconKind {
    First,     // first record, oldest brother or sister, first spouse
    Last,      // last record, youngest brother or sister, last spouse
    Next,      // next record, next brother or sister, next spouse
    Previous,  // previous record, previous brother or sister, previous spouse
    Father,
    Mother,
    Child,
    SwapSpouse,
    ListPopup,  // the pop-up lists of children, brothers and sisters, spouses
    Close,      // end the program
    FullScreen,
    Info,
    PriorPicture,  // the slide show's previous and next picture
    NextPicture,
    Settings,  // the slide show's settings panel shown or hidden
    Program,   // the program's own icon: a family tree
    Back,      // the persons of this session's history, back and forward
    Forward,
    Find,  // find a person by name: a magnifying glass
};

QIcon DrawnIcon(IconKind kind);
// Paints the picture into `box` (the tests and the icon engine use it).
void PaintIcon(QPainter& painter, const QRectF& box, IconKind kind, bool enabled = true);

}  // namespace ui
