// The pictures of the web site: made from the family's photos by a picture maker the caller
// gives, so the site writer itself needs no drawing library.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace site {

// One photo to make: `source` is the picture file, `thumbnail` and `view` the files to write
// (JPEG, at most kThumbnailSize and kViewSize pixels on their longer side, never enlarged).
struct PictureJob {
    std::string source;
    std::string thumbnail;
    std::string view;
};

inline constexpr int kThumbnailSize = 200;
inline constexpr int kViewSize = 1600;

class PictureMaker {
  public:
    virtual ~PictureMaker() = default;
    // Makes every job (in any order, in parallel where it can); returns for each job, in order,
    // "" when both files were written, else a Dutch line saying why the picture was left out.
    // A picture that cannot be read or is refused by the picture limits is such a line, never a
    // crash. `stop()` true asks to stop soon (what is not made then gets a line).
    virtual std::vector<std::string> Make(const std::vector<PictureJob>& jobs,
                                          const std::function<bool()>& stop) = 0;
};

}  // namespace site
