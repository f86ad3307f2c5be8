/*
 * Runs a slide show in two separate steps: loading puts a picture in the view and its comment in
 * `m_jpg`, and ToonDia later starts the transition and fills the caption. With the automatic show
 * on, PicShowComplete loads the next picture as soon as a transition ends, so the loaded picture
 * can be one ahead of the one on screen. `m_infoFoto` therefore keeps the file the caption belongs
 * to. ZetTimer is called after each change that may start or stop the waiting.
 */
#include "photo/dia_show.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "photo/caption_text.h"
#include "ui/ansi_qt.h"

namespace photo {
namespace {

// The formats the picture reader knows, by extension.
bool IsPictureName(const QString& name) {
    static const QStringList kSuffixes = {QStringLiteral("bmp"), QStringLiteral("ico"),
                                          QStringLiteral("emf"), QStringLiteral("wmf"),
                                          QStringLiteral("jpg"), QStringLiteral("jpeg")};
    return kSuffixes.contains(QFileInfo(name).suffix().toLower());
}

QString WithSeparator(const QString& folder) {
    // An empty folder stays empty: a slash added to it would turn a relative path into one from
    // the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

std::string FileBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// Only stores its arguments and calls nothing on the view, so a view can construct this as a
// member before its controls exist. View and timer must outlive it.
TDiaShow::TDiaShow(TDiaView& view, TTicker& timer, std::function<int(int)> random)
    : m_view(view), m_timer(timer), m_random(std::move(random)) {}

QString& TDiaShow::LaatsteFoto() {
    static QString name;
    return name;
}

void TDiaShow::Start(const QString& programDir) {
    LeesMap(WithSeparator(programDir) + QStringLiteral("Fotos"));
    LaadVolgende();
    ZetTimer();
}

bool TDiaShow::LeesMap(const QString& folder) {
    // Normal files only: no folders, no hidden files (a writer's temporary file is hidden).
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::NoSort)) {
        if (IsPictureName(info.fileName())) names << info.fileName();
    }
    if (names.isEmpty()) {
        m_view.Warn(folder + QStringLiteral("\nKan geen Foto Bestanden vinden"));
        return false;
    }
    // As a sorted list box sorts: without regard to case.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in case fall back to an exact comparison, so "A.jpg" comes before
        // "a.jpg" whatever order the folder lists them in.
        return c != 0 ? c < 0 : a < b;
    });
    m_fotoLijst = names;
    m_fotoMap = WithSeparator(folder);
    // The drawn number is an index into the old list.
    m_drawn.reset();
    return true;
}

int TDiaShow::DrawRandom() {
    const int count = static_cast<int>(m_fotoLijst.size());
    // Needs a list that is not empty: with a count of 0 the upper bound would be -1, below the
    // lower one.
    int n = std::clamp(m_random(count), 0, count - 1);
    // Draws again while the name equals the last one loaded, so no picture follows itself; a
    // single picture may repeat.
    while (count >= 2 && m_fotoLijst[n] == LaatsteFoto())
        n = std::clamp(m_random(count), 0, count - 1);
    return n;
}

QString TDiaShow::PeekVolgende() {
    const int count = static_cast<int>(m_fotoLijst.size());
    if (count == 0) return {};
    int n;
    if (m_view.WillekeurChecked()) {
        if (!m_drawn || *m_drawn >= count) m_drawn = DrawRandom();
        n = *m_drawn;
    } else {
        n = m_fotoNr + 1 >= count ? 0 : m_fotoNr + 1;
    }
    return m_fotoMap + m_fotoLijst[n];
}

void TDiaShow::LaadVolgende() {
    m_lbFoto = m_currentFilename;
    const int count = static_cast<int>(m_fotoLijst.size());
    if (count == 0) return;
    int n;
    if (m_view.WillekeurChecked()) {
        n = m_drawn && *m_drawn < count ? *m_drawn : DrawRandom();
    } else {
        n = m_fotoNr + 1 >= count ? 0 : m_fotoNr + 1;
    }
    // A draw serves one load. Clearing it before the load means a picture that fails is not kept
    // as the next choice.
    m_drawn.reset();
    const QString& name = m_fotoLijst[n];
    LaatsteFoto() = name;
    LoadPast(n, m_fotoMap + name);
    m_currentFilename = m_fotoMap + name;
    m_view.SetRecentNames(m_currentFilename, m_lbFoto);
    LoadComment(m_fotoMap + name);
    m_fotoNr = n;
}

void TDiaShow::LaadVorige() {
    const int count = static_cast<int>(m_fotoLijst.size());
    if (count == 0) return;
    const int n = m_fotoNr - 1 < 0 ? count - 1 : m_fotoNr - 1;
    const QString path = m_fotoMap + m_fotoLijst[n];
    LoadPast(n, path);
    m_currentFilename = m_lbFoto;
    m_lbFoto = path;
    m_view.SetRecentNames(m_currentFilename, m_lbFoto);
    LoadComment(path);
    m_fotoNr = n;
}

void TDiaShow::LoadPast(int n, const QString& path) {
    try {
        m_view.LoadPicture(path);
    } catch (...) {
        // A picture that cannot be read is passed: the next command moves on from it instead of
        // trying it again.
        m_fotoNr = n;
        // Passing the error on ends the caller's load here, so `m_currentFilename` and `m_jpg`
        // stay with the earlier picture.
        throw;
    }
}

void TDiaShow::LoadComment(const QString& file) {
    m_jpg.SetFileName(FileBytes(file));
    m_jpg.ReadComment();
}

void TDiaShow::ToonDia() {
    if (m_fotoLijst.isEmpty()) return;
    if (m_view.Busy()) {
        m_view.StopTransition();
        PicShowComplete();
    }
    // Must come before the caption is replaced below, since BewaarInfo reads the text from the
    // field.
    if (m_view.FotoInfoChecked() && m_infoGewijzigd && m_view.AskSaveCaption()) BewaarInfo();
    if (m_view.AutoStyleChecked()) {
        if (m_view.RandomStyleChecked()) {
            m_view.SetStyleValue(1 + std::clamp(m_random(127), 0, 126));
        } else if (m_view.TurnStyleChecked()) {
            const int style = m_view.StyleValue();
            // Styles run from 1 to 127: 126 gives 127, and 127 goes back to 1.
            m_view.SetStyleValue(style > 126 ? 1 : style + 1);
        }
    }
    if (m_view.ClearOldImageChecked()) m_view.ClearPicture();
    m_view.Execute();
    if (m_view.FotoInfoChecked()) {
        m_view.SetCaptionText(CaptionFromComment(ui::FromAnsi(m_jpg.Comment())));
        m_infoFoto = QFile::decodeName(QByteArray::fromStdString(m_jpg.FileName()));
        // Setting the caption text counts as an edit, so the flag is cleared after it.
        m_infoGewijzigd = false;
    }
    ZetTimer();
}

void TDiaShow::ZetTimer() {
    const bool on = !m_view.Busy() && m_view.AutoChecked() && !m_fotoLijst.isEmpty();
    // A timer already running is left alone, so repeated calls don't prolong the wait, and a new
    // pause counts from the next start.
    if (on == m_timer.IsActive()) return;
    if (on) {
        m_timer.Start(m_view.ShowPause() * 1000);
    } else {
        m_timer.Stop();
    }
}

void TDiaShow::BewaarInfo() {
    if (!m_infoFoto.isEmpty()) {
        TJPGComment writer;  // the comment of the picture loaded last stays as read
        writer.SetFileName(FileBytes(m_infoFoto));
        writer.SetComment(ui::ToAnsi(CommentFromCaption(m_view.CaptionText())));
        writer.WriteComment();
    }
    m_infoGewijzigd = false;
}

void TDiaShow::NextDia() {
    LaadVolgende();
    ToonDia();
    ZetTimer();
}

void TDiaShow::PriorDia() {
    LaadVorige();
    ToonDia();
    ZetTimer();
}

void TDiaShow::PicShowComplete() {
    if (m_view.AutoChecked()) LaadVolgende();
    ZetTimer();
}

void TDiaShow::FolderChosen(const QString& folder) {
    LeesMap(folder);
    ZetTimer();
}

}  // namespace photo
