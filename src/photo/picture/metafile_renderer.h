// Windows metafiles (EMF and WMF) drawn as pictures: Debian's libemf2svg and libwmf turn them
// into SVG, which Qt SVG renders.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "photo/picture/picture_limits.h"

namespace photo {

// The metafile in `bytes` drawn fitted into `box`, or stretched to fill it when `stretch`;
// transparent around the drawing. The drawing asks `guard` as it goes and is charged the edges it
// draws (kMetafileEdgeBudget). Throws EPictureError naming `name` when it cannot be drawn or is
// past the limits, EPictureCancelled when the guard says so.
QImage DrawMetafile(const QByteArray& bytes, const QString& name, QSize box, bool stretch,
                    const DecodeGuard& guard);

// DrawMetafile with a guard of the time budget only; a null image when it cannot be drawn.
QImage RenderMetafileBytes(const QByteArray& bytes, QSize box, bool stretch = false);

// Whether a file named `name` is taken for a metafile: its extension is ".emf" or ".wmf" in any
// letter case.
bool HasMetafileExtension(const QString& name);

// The SVG text of a metafile's bytes; empty when it cannot be converted.
QByteArray EmfToSvg(const QByteArray& emf);
QByteArray WmfToSvg(const QByteArray& wmf);

}  // namespace photo
