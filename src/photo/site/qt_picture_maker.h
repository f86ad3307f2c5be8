// The web site's pictures made through the picture reader and its limits: each photo read once,
// fitted into the view size (never enlarged) and scaled down again for the thumbnail, as JPEG
// files, on several threads. Used by the viewer and by stamkijker-cli.
#pragma once

#include <functional>
#include <utility>

#include "export/site_pictures.h"

namespace site {

class QtPictureMaker : public site::PictureMaker {
  public:
    // `threads` 0: one per core, at most 8. `ensureApplication`, when given, is called before the
    // first picture is made (a program without a Qt application makes one there); otherwise a
    // QGuiApplication must exist.
    explicit QtPictureMaker(unsigned threads = 0, std::function<void()> ensureApplication = {})
        : m_threads(threads), m_ensureApplication(std::move(ensureApplication)) {}
    std::vector<std::string> Make(const std::vector<site::PictureJob>& jobs,
                                  const std::function<bool()>& stop) override;

  private:
    unsigned m_threads;
    std::function<void()> m_ensureApplication;
};

}  // namespace site
