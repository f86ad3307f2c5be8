// TJPGComment: reads the comment of a JPEG file and writes a file with a new comment. It walks
// the marker segments at the head of the file and never decodes the picture.
//
// Texts are bytes, one per character (the program's Windows-1252 text), with no conversion.
// Every failure throws EInOutError (photo/jpg_segments.h) with the file's name in the message.
#pragma once

#include <functional>
#include <string>

#include "photo/format/jpg_segments.h"

namespace photo {

class TJPGComment {
  public:
    // Setting either text only stores it.
    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string name) { m_fileName = std::move(name); }
    const std::string& Comment() const { return m_comment; }
    void SetComment(std::string text) { m_comment = std::move(text); }

    // Comment := the payload of the last comment segment before the start of scan, or the empty
    // text when there is none. Reads only the head of the file. A file that ends inside a
    // segment reads up to its end; a file that is no JPEG gives whatever its bytes say.
    void ReadComment();

    // Writes a copy of FileName with Comment as its only comment to `target` (created, or
    // replaced whole through a checked temporary beside it). Refuses, before touching `target`:
    // a source that does not start with FF D8 or never reaches a start of scan, a comment longer
    // than 65,533 bytes, and `target` being the source itself. On a failure the source and
    // `target` are unchanged.
    void WriteCommentTo(const std::string& target);

    // Replaces FileName by such a copy: a temporary file with a unique name in the picture's own
    // folder is written, flushed to disk and given the picture's permissions, owner and group
    // (where the system permits) and extended attributes, then renamed over the picture. The
    // picture is never deleted first; a failure at any step leaves it byte for byte and removes
    // the temporary file. A read-only picture is refused, and so is a picture with more than one
    // name (hard links), whose other names would keep the old comment. A symbolic link stays a
    // link: the file it points to is replaced.
    //
    // The temporary is locked while it is written. Temporaries in the folder that no running
    // writer holds (left by a writer that was killed) are removed before each replacement.
    void WriteComment();

    // Steps of WriteComment, for tests that inject a failure (the hook throws).
    enum class ReplaceStep { TempCreated, Written, Synced, BeforeRename };
    void SetStepHookForTests(std::function<void(ReplaceStep)> hook) { m_hook = std::move(hook); }

  private:
    void Step(ReplaceStep step) const {
        if (m_hook) m_hook(step);
    }

    std::string m_fileName;
    std::string m_comment;
    std::function<void(ReplaceStep)> m_hook;
};

}  // namespace photo
