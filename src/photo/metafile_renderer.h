// Windows metafiles (EMF and WMF) drawn as pictures: Debian's libemf2svg and libwmf turn them
// into SVG, which Qt SVG renders.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace photo {

// The metafile `file` (EMF or WMF by its content) rendered fitted into `box`, transparent
// around the drawing. Throws EPictureError when the file cannot be read or rendered.
QImage RenderMetafile(const QString& file, QSize box);

// The SVG text of a metafile's bytes; empty when it cannot be converted.
QByteArray EmfToSvg(const QByteArray& emf);
QByteArray WmfToSvg(const QByteArray& wmf);

}  // namespace photo
