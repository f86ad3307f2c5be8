// The web site's pictures made through the picture reader and its limits: each photo read once,
// fitted into the view size (never enlarged) and scaled down again for the thumbnail, as JPEG
// files, on several threads.
#pragma once

#include "export/site_pictures.h"

namespace cli {

class QtPictureMaker : public site::PictureMaker {
  public:
    // `threads` 0: one per core, at most 8.
    explicit QtPictureMaker(unsigned threads = 0) : m_threads(threads) {}
    std::vector<std::string> Make(const std::vector<site::PictureJob>& jobs,
                                  const std::function<bool()>& stop) override;

  private:
    unsigned m_threads;
};

}  // namespace cli
