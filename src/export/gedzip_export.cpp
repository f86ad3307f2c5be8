#include "export/gedzip_export.h"

#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "data/family_database.h"
#include "dbf/ansi_text.h"
#include "export/gedcom7.h"
#include "export/gedcom_living.h"
#include "family/read_family.h"
#include "photo/format/jpg_comment.h"

namespace exporting {
namespace {

constexpr const char* kGedcomEntry = "gedcom.ged";

std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A picture file read whole; false when it is no regular file or cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes.clear();
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

// The JPEG comment as a caption: UTF-8, control characters other than line breaks as blanks,
// trailing blanks and NULs off.
std::string Caption(const std::string& path) {
    photo::TJPGComment comment;
    comment.SetFileName(path);
    try {
        comment.ReadComment();
    } catch (const std::exception&) {
        return {};
    }
    std::string text = comment.Comment();
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && c != '\r' && c != '\n') || b == 0x7F) c = ' ';
    }
    const std::size_t end = text.find_last_not_of(" \r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return dbf::AnsiToUtf8(text);
}

bool IsJpeg(const std::string& path) { return MediaType(path) == "image/jpeg"; }

// The family's picture files by the text the 5.5.1 writer gives them (UTF-8).
std::map<std::string, std::string> PictureFilesByText(const GedcomFamily& view) {
    std::map<std::string, std::string> files;
    for (const GedcomPerson& p : view.persons) {
        if (!p.fotoFile.empty()) files.emplace(dbf::AnsiToUtf8(p.fotoFile), p.fotoFile);
        for (const GedcomPage& page : p.pages) {
            for (const std::string& f : page.files) {
                if (!f.empty()) files.emplace(dbf::AnsiToUtf8(f), f);
            }
        }
    }
    return files;
}

std::string SourcePath(const std::string& familyDir, const std::string& file) {
    return !file.empty() && file[0] == '/' ? file : familyDir + file;
}

class Exporter {
  public:
    Exporter(const family::Family& family, std::string familyDir, const Gedcom7Options& options)
        : m_view(LivingGedcomView(family, options.living, options.today)),
          m_dir(std::move(familyDir)),
          m_files(PictureFilesByText(m_view)) {
        std::ostringstream ged;
        const GedcomCounts counts = WriteGedcom(m_view, ged);
        m_counts.persons = counts.persons;
        m_counts.families = counts.families;
        m_gedcom551 = std::move(ged).str();
    }

    Gedcom7Counts Gedcom(std::ostream& out) {
        WriteGedcom7Text(m_gedcom551, out, [&](const std::string& file) {
            Gedcom7Media media;
            const std::string raw = Raw(file);
            media.file = Gedcom7FileReference(file);
            if (IsJpeg(raw)) media.caption = Caption(SourcePath(m_dir, raw));
            return media;
        });
        return m_counts;
    }

    Gedcom7Counts Zip(std::ostream& out, ZipTime time) {
        ZipWriter zip(out, time);
        std::ostringstream ged;
        WriteGedcom7Text(m_gedcom551, ged,
                         [&](const std::string& file) { return Picture(zip, file); });
        zip.Add(kGedcomEntry, std::move(ged).str());
        zip.Finish();
        return m_counts;
    }

  private:
    std::string Raw(const std::string& file) const {
        const auto it = m_files.find(file);
        return it == m_files.end() ? file : it->second;
    }

    Gedcom7Media LeftOut(const std::string& file, const char* why) {
        Gedcom7Media media;
        media.keep = false;
        media.leftOutNote = "Foto niet meegenomen: " + file + " (" + why + ")";
        m_counts.leftOut.push_back(media.leftOutNote);
        return media;
    }

    Gedcom7Media Picture(ZipWriter& zip, const std::string& file) {
        if (const auto done = m_inZip.find(file); done != m_inZip.end()) return done->second;
        const std::string raw = Raw(file);
        if (MediaType(raw) == "application/octet-stream") return LeftOut(file, "geen afbeelding");
        const std::string source = SourcePath(m_dir, raw);
        std::string bytes;
        if (!ReadWhole(source, bytes)) return LeftOut(file, "onleesbaar");
        std::string name = GedzipPictureName(file);
        for (int n = 2; zip.Has(name) || name == kGedcomEntry; ++n) {
            const std::string base = GedzipPictureName(file);
            const std::size_t dot = base.rfind('.');
            name = base.substr(0, dot) + "-" + std::to_string(n) +
                   (dot == std::string::npos ? "" : base.substr(dot));
        }
        zip.Add(name, bytes);
        ++m_counts.pictures;
        Gedcom7Media media;
        media.file = Gedcom7FileReference(name);
        if (IsJpeg(raw)) media.caption = Caption(source);
        m_inZip.emplace(file, media);
        return media;
    }

    GedcomFamily m_view;
    std::string m_dir;
    std::map<std::string, std::string> m_files;
    std::string m_gedcom551;
    Gedcom7Counts m_counts;
    std::map<std::string, Gedcom7Media> m_inZip;
};

template <typename Write>
Gedcom7Counts ReadAndWrite(data::TDataModule1& dm, const GedcomProgress& progress, Write write) {
    bool stopped = false;
    int all = 0;
    const family::Family family = family::ReadFamily(dm, [&](int done, int total) {
        all = total;
        if (progress && !progress(done, total)) stopped = true;
        return !stopped;
    });
    if (stopped) {
        Gedcom7Counts counts;
        counts.stopped = true;
        return counts;
    }
    Gedcom7Counts counts = write(family, dm.Directory());
    if (progress) progress(all, all);
    return counts;
}

}  // namespace

std::string GedzipPictureName(const std::string& path) {
    std::string safe = SafeZipName(path);
    if (!safe.empty() && safe != kGedcomEntry && safe.rfind("extern/", 0) != 0) return safe;
    std::string last = LastPart(path);
    const std::size_t backslash = last.rfind('\\');
    if (backslash != std::string::npos) last.erase(0, backslash + 1);
    safe = SafeZipName(last);
    return "extern/" + (safe.empty() ? std::string("foto") : safe);
}

Gedcom7Counts WriteGedcom7(const family::Family& family, const std::string& familyDir,
                           std::ostream& out, const Gedcom7Options& options) {
    return Exporter(family, familyDir, options).Gedcom(out);
}

Gedcom7Counts WriteGedzip(const family::Family& family, const std::string& familyDir,
                          std::ostream& out, const Gedcom7Options& options) {
    return Exporter(family, familyDir, options).Zip(out, options.time);
}

Gedcom7Counts ExportGedcom7(data::TDataModule1& dm, std::ostream& out,
                            const Gedcom7Options& options, const GedcomProgress& progress) {
    return ReadAndWrite(dm, progress, [&](const family::Family& f, const std::string& dir) {
        return WriteGedcom7(f, dir, out, options);
    });
}

Gedcom7Counts ExportGedzip(data::TDataModule1& dm, std::ostream& out, const Gedcom7Options& options,
                           const GedcomProgress& progress) {
    return ReadAndWrite(dm, progress, [&](const family::Family& f, const std::string& dir) {
        return WriteGedzip(f, dir, out, options);
    });
}

}  // namespace exporting
