/*
 * Writes a family as GEDCOM 7 text, alone or zipped with its pictures. Both ways first write 5.5.1
 * text in memory and then convert it with WriteGedcom7Text, which asks a callback about each
 * picture file it meets. For a plain file the callback only makes a reference and a caption; for a
 * zip it also copies the picture in, so the zip fills up while the text is being converted. An
 * Exporter holds the view, the counts and the caches for one run, and ReadAndWrite puts reading
 * from the database and progress in front of it.
 */
#include "export/gedzip_export.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "data/family_database.h"
#include "dbf/ansi_text.h"
#include "export/gedcom7.h"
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
    // O_NONBLOCK keeps the open from hanging on a named pipe without a writer; the fstat below
    // then refuses whatever is no regular file.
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
        // A comment that cannot be read costs only the caption; the picture itself is still
        // exported.
        return {};
    }
    std::string text = comment.Comment();
    // Done before the conversion, while each character is still one byte. It also turns NULs into
    // blanks, so that the trimming below takes them off the end.
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && c != '\r' && c != '\n') || b == 0x7F) c = ' ';
    }
    const std::size_t end = text.find_last_not_of(" \r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return dbf::AnsiToUtf8(text);
}

bool IsJpeg(const std::string& path) { return MediaType(path) == "image/jpeg"; }

// The folder and the file are joined without a separator, so familyDir must end in '/'.
std::string SourcePath(const std::string& familyDir, const std::string& file) {
    return !file.empty() && file[0] == '/' ? file : familyDir + file;
}

// A picture's path as UTF-8 text: as it is when it is UTF-8, else read as Windows-1252.
std::string PathText(const std::string& raw) { return IsUtf8(raw) ? raw : dbf::AnsiToUtf8(raw); }

// The view with each picture file replaced by a plain token ("foto-3.jpg"), so that the 5.5.1
// writer's FILE lines name the pictures whatever bytes their paths hold; `files` gets each
// token's file, in the order the tokens were given.
GedcomFamily TokenView(GedcomFamily view, std::map<std::string, std::string>& files) {
    // One file gets one token however many persons and pages name it, so the zip holds it once.
    std::map<std::string, std::string> tokens;  // file -> token
    const auto token = [&](std::string& file) {
        if (file.empty()) return;
        auto [it, added] = tokens.try_emplace(file);
        if (added) {
            // The extension is kept because it may tell the file's type. A dot in a folder name,
            // as in "a.b/foto", does not count, and an extension with other than letters and
            // digits, or longer than 8 with its dot, is dropped.
            std::string ext;
            const std::size_t dot = file.rfind('.');
            if (dot != std::string::npos && file.find('/', dot) == std::string::npos) {
                ext = file.substr(dot);
                const bool plain = std::all_of(ext.begin() + 1, ext.end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) != 0;
                });
                if (!plain || ext.size() > 8) ext.clear();
            }
            // The new entry is already in the map, so size() counts it and the numbers start at 1:
            // "a/x.jpg" becomes "foto-1.jpg", a next new file "b/y" becomes "foto-2".
            it->second = "foto-" + std::to_string(tokens.size()) + ext;
            files.emplace(it->second, file);
        }
        file = it->second;
    };
    for (GedcomPerson& p : view.persons) {
        token(p.fotoFile);
        for (GedcomPage& page : p.pages) {
            for (std::string& f : page.files) token(f);
        }
    }
    return view;
}

// Good for one run: the counts, tokens and caches only grow, so a second Gedcom or Zip call on the
// same object would add to those of the first.
class Exporter {
  public:
    // m_view is declared before m_options and so is initialised first; it must read the parameter
    // `options`, not the member.
    Exporter(const family::Family& family, std::string familyDir, const Gedcom7Options& options)
        : m_view(GedcomView(family, {options.living, options.today})),
          m_dir(std::move(familyDir)),
          m_options(options) {}

    // A .ged file: pictures named as the 5.5.1 export names them from the file's folder, as
    // URI references.
    Gedcom7Counts Gedcom(std::ostream& out) {
        GedcomOptions options;
        options.living = {m_options.living, m_options.today};
        options.familyDir = m_dir;
        options.fileDir = m_options.fileDir;
        const std::string ged551 = Write551(m_view, options);
        // The file names in the 5.5.1 text are relative to the output's folder when one is given,
        // so captions must be looked up from there and not from the family folder. A missing final
        // '/' is added for SourcePath.
        const std::string base =
            m_options.fileDir.empty()
                ? m_dir
                : m_options.fileDir + (m_options.fileDir.back() == '/' ? "" : "/");
        WriteGedcom7Text(ged551, out, [&](const std::string& file) {
            Gedcom7Media media;
            media.file = Gedcom7FileReference(file);
            if (IsJpeg(file)) {
                // Pages name the same pictures again and again: each comment is read once.
                auto [it, added] = m_captions.try_emplace(file);
                if (added) it->second = Caption(SourcePath(base, file));
                media.caption = it->second;
            }
            return media;
        });
        return m_counts;
    }

    // A GEDZIP: every picture copied into the zip, gedcom.ged last.
    Gedcom7Counts Zip(std::ostream& out) {
        GedcomOptions options;
        options.living = {m_options.living, m_options.today};
        // TokenView must run before the conversion, since it fills m_files, in which Picture looks
        // up each token. It works on a copy, so m_view keeps the real paths.
        const std::string ged551 = Write551(TokenView(m_view, m_files), options);
        ZipWriter zip(out, m_options.time);
        std::ostringstream ged;
        // The text goes to memory because pictures are being added to the zip meanwhile; it can
        // become an entry only when it is complete. Finish comes after the last Add.
        WriteGedcom7Text(ged551, ged, [&](const std::string& file) { return Picture(zip, file); });
        zip.Add(kGedcomEntry, std::move(ged).str());
        zip.Finish();
        return m_counts;
    }

  private:
    std::string Write551(const GedcomFamily& view, const GedcomOptions& options) {
        std::ostringstream ged;
        const GedcomCounts counts = WriteGedcom(view, ged, options);
        m_counts.persons = counts.persons;
        m_counts.families = counts.families;
        return std::move(ged).str();
    }

    // The same line goes to the person's note and to the counts. Picture caches the result, so a
    // file named many times is counted once.
    Gedcom7Media LeftOut(const std::string& name, const char* why) {
        Gedcom7Media media;
        media.keep = false;
        media.leftOutNote = "Foto niet meegenomen: " + name + " (" + why + ")";
        m_counts.leftOut.push_back(media.leftOutNote);
        return media;
    }

    // The picture behind a token: into the zip once, or left out with a note.
    Gedcom7Media Picture(ZipWriter& zip, const std::string& token) {
        // A token seen before gets the same answer again, whether its picture went into the zip or
        // was left out.
        if (const auto done = m_inZip.find(token); done != m_inZip.end()) return done->second;
        const auto known = m_files.find(token);
        // The raw bytes open the file; the UTF-8 form serves only for the zip name and the notes.
        const std::string raw = known == m_files.end() ? token : known->second;
        const std::string text = PathText(raw);
        Gedcom7Media media;
        std::string bytes;
        if (MediaType(raw) == "application/octet-stream") {
            media = LeftOut(text, "geen afbeelding");
        } else if (!ReadWhole(SourcePath(m_dir, raw), bytes)) {
            media = LeftOut(text, "onleesbaar");
        } else {
            // Different paths can end in the same name, as two outside pictures both called
            // "foto.jpg". The second becomes "extern/foto-2.jpg" and a third "extern/foto-3.jpg":
            // the number is always put into the first name, so suffixes do not pile up. The name
            // of the GEDCOM entry is kept free too, because that entry is added only at the end.
            const std::string first = GedzipPictureName(text);
            std::string name = first;
            for (int n = 2; zip.Has(name) || name == kGedcomEntry; ++n) {
                const std::size_t dot = first.rfind('.');
                const std::size_t slash = first.rfind('/');
                const bool hasExt =
                    dot != std::string::npos && (slash == std::string::npos || dot > slash);
                name = first.substr(0, hasExt ? dot : first.size()) + "-" + std::to_string(n) +
                       (hasExt ? first.substr(dot) : "");
            }
            zip.Add(name, bytes);
            ++m_counts.pictures;
            media.file = Gedcom7FileReference(name);
            if (IsJpeg(raw)) media.caption = Caption(SourcePath(m_dir, raw));
        }
        m_inZip.emplace(token, media);
        return media;
    }

    GedcomFamily m_view;
    std::string m_dir;
    Gedcom7Options m_options;
    std::map<std::string, std::string> m_files;  // token -> the picture's file
    Gedcom7Counts m_counts;
    // Token -> Picture's answer, left-out pictures included.
    std::map<std::string, Gedcom7Media> m_inZip;
    std::map<std::string, std::string> m_captions;  // file -> caption
};

// Reads the family and hands it to `write`. After a stop it returns before `write` is called, so
// the output stream stays untouched.
template <typename Write>
Gedcom7Counts ReadAndWrite(data::TDataModule1& dm, const GedcomProgress& progress, Write write) {
    bool stopped = false;
    int all = 0;
    const family::Family family = family::ReadFamily(dm, [&](int done, int total) {
        all = total;
        // Once set, `stopped` stays set, and the callback is not asked again during reading.
        if (progress && !progress(done, total)) stopped = true;
        return !stopped;
    });
    if (stopped) {
        Gedcom7Counts counts;
        counts.stopped = true;
        return counts;
    }
    Gedcom7Counts counts = write(family, dm.Directory());
    // Reports completion after the writing; the answer is ignored, as there is nothing left to
    // stop.
    if (progress) progress(all, all);
    return counts;
}

}  // namespace

std::string GedzipPictureName(const std::string& path) {
    std::string safe = SafeZipName(path);
    // A safe path that is "gedcom.ged" itself or already lies under "extern/" is moved as well, so
    // family pictures do not mix with the outside ones there.
    if (!safe.empty() && safe != kGedcomEntry && safe.rfind("extern/", 0) != 0) return safe;
    std::string last = LastPart(path);
    // A path written with backslashes has no '/' to split on: "D:\foto\jan.jpg" is cut down to
    // "jan.jpg". When nothing usable remains the name is "extern/foto".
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
    return Exporter(family, familyDir, options).Zip(out);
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
