// The folder a web site is written into: a temporary folder beside the target, put in the
// target's place only whole, so a failure or a stop leaves the old site (or nothing) as it was.
//
// The target must be new, empty, or a site written before (it holds the marker file); any other
// folder is refused before anything is written, so a user's files are never replaced.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace site {

// A Dutch message naming the folder or file.
class SiteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The marker file every written site holds at its top.
inline constexpr const char* kSiteMarker = ".stamkijker-website";

class SiteFolder {
  public:
    // Checks `target` and creates the temporary folder beside it. Throws SiteError.
    explicit SiteFolder(std::string target);
    // Removes the temporary folder unless committed.
    ~SiteFolder();
    SiteFolder(const SiteFolder&) = delete;
    SiteFolder& operator=(const SiteFolder&) = delete;

    const std::string& Target() const { return m_target; }
    // The temporary folder the files go into.
    const std::string& Root() const { return m_root; }

    // `relative` is a path below the root ('/' between folders). Both throw SiteError.
    void MakeFolder(const std::string& relative);
    void WriteFile(const std::string& relative, std::string_view bytes);

    // Writes the marker, flushes the files to disk and swaps the temporary folder with the
    // target (an old site is then removed). Throws SiteError; the target is then as it was.
    void Commit();

    // Commit as on a file system without an exchanging rename.
    void UseTwoStepSwapForTests() { m_exchange = false; }

  private:
    void RemoveTemporary() noexcept;
    void SwapInTwoSteps();

    std::string m_target;
    std::string m_root;
    bool m_targetExists = false;
    bool m_committed = false;
    bool m_exchange = true;
};

}  // namespace site
