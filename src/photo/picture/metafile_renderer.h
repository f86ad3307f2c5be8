// Windows metafiles (EMF and WMF) drawn as pictures: Debian's libemf2svg and libwmf turn them
// into SVG, which Qt SVG renders.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace photo {

// The metafile in `bytes` rendered fitted into `box`, or stretched to fill it when `stretch`;
// transparent around the drawing. A null image when it cannot be rendered or is past the limits.
QImage RenderMetafileBytes(const QByteArray& bytes, QSize box, bool stretch = false);

// Whether a file named `name` is taken for a metafile: its extension is ".emf" or ".wmf" in any
// letter case.
bool HasMetafileExtension(const QString& name);

// The SVG text of a metafile's bytes; empty when it cannot be converted.
QByteArray EmfToSvg(const QByteArray& emf);
QByteArray WmfToSvg(const QByteArray& wmf);

}  // namespace photo
