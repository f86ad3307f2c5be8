// TDiaShow: the slide show's logic without any painting: the picture list of a folder, the order
// (name order or random), the show timer, the caption question and storage. The window
// (TDiaForm) implements TDiaView with its controls and its TPicShow; tests use a fake view and a
// ManualTicker.
//
// Pictures are read off the window's thread. The window's events therefore go through Post: a
// command runs once every picture it will load has been read (or has failed), and the commands
// run in the order they came; meanwhile the window stays responsive.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "photo/format/jpg_comment.h"
#include "photo/windows/ticker.h"

namespace photo {

// The answers to "Gegevens Bewaren": store the edited caption, drop it, or neither (Escape): the
// picture and the edit stay.
enum class TSaveAnswer { Save, Discard, Cancel };

// What the logic reads from and does to the window.
class TDiaView {
  public:
    virtual ~TDiaView() = default;
    // Check boxes and spin edits.
    virtual bool AutoChecked() const = 0;       // "Show Automatisch"
    virtual bool WillekeurChecked() const = 0;  // "Willekeurige Volgorde"
    virtual int ShowPause() const = 0;          // seconds
    virtual bool AutoStyleChecked() const = 0;
    virtual bool RandomStyleChecked() const = 0;
    virtual bool TurnStyleChecked() const = 0;
    virtual bool ClearOldImageChecked() const = 0;
    virtual bool FotoInfoChecked() const = 0;
    virtual int StyleValue() const = 0;
    virtual void SetStyleValue(int style) = 0;  // as if the user set it (the style follows)
    // The transition component. `path` is the file system's bytes of the name. LoadPicture
    // throws when the picture cannot be read.
    virtual void LoadPicture(const std::string& path) = 0;
    virtual void Execute() = 0;
    virtual void StopTransition() = 0;
    virtual void ClearPicture() = 0;
    virtual bool Busy() const = 0;
    // The caption field; setting it counts as a change of its text.
    virtual QString CaptionText() const = 0;
    virtual void SetCaptionText(const QString& text) = 0;
    // "Gegevens Bewaren".
    virtual TSaveAnswer AskSaveCaption() = 0;
    virtual void Warn(const QString& text) = 0;
    // The hidden panels that keep the names of recently loaded pictures.
    virtual void SetRecentNames(const QString& current, const QString& before) {
        (void)current, (void)before;
    }
    // Whether the picture at `path` has been read (or has failed) at the size it is shown, so
    // that LoadPicture takes it at once. A view that reads on its own thread says true.
    virtual bool PictureRead(const std::string& path) { return (void)path, true; }
    // The pictures to read now, in order; reads of any other picture are no longer wanted.
    virtual void ReadPictures(const std::vector<std::string>& paths) { (void)paths; }
    // The standard error box, for the errors of posted commands.
    virtual void ShowError(const QString& message) { (void)message; }
    // One line that needs no answer (the status bar): the errors of the automatic show, which
    // goes on without waiting for anyone.
    virtual void ShowNotice(const QString& message) { (void)message; }
};

// The window's events that reach the logic.
enum class TDiaCommand {
    Created,       // the end of creation: LaadVolgende, ZetTimer
    ToonDia,       // shown, double-click
    Tick,          // the show timer (a tick waiting already is not repeated)
    NextDia,       // Page Down
    PriorDia,      // Page Up
    Complete,      // a transition finished
    ZetTimer,      // "Show Automatisch" or "Willekeurige Volgorde" clicked
    FolderChosen,  // a folder chosen
};

class TDiaShow {
  public:
    // `random(n)`: a number from 0 to n - 1.
    TDiaShow(TDiaView& view, TTicker& timer, std::function<int(int)> random);

    // The end of creation: reads `programDir`/Fotos, loads the next picture, sets the timer.
    void Start(const QString& programDir);

    // Reads the picture folder `folder`: false (with the warning) when it has no pictures, and
    // then the list and folder stay as they were.
    bool LeesMap(const QString& folder);
    void LaadVolgende();
    void LaadVorige();
    void ToonDia();
    void ZetTimer();
    void BewaarInfo();

    // Handlers of the window's events.
    void NextDia();          // Page Down: LaadVolgende, ToonDia, ZetTimer
    void PriorDia();         // Page Up: LaadVorige, ToonDia, ZetTimer
    void PicShowComplete();  // a transition finished
    void FolderChosen(const QString& folder);
    void CaptionChanged() { m_infoGewijzigd = true; }
    // Before the window goes (the program ends): an edited caption is stored or dropped as the
    // user answers "Gegevens Bewaren". False when the question was cancelled: the edit stays.
    // Throws when storing fails.
    bool MayClose();

    // Runs the command now, or after the commands before it and once the pictures it loads are
    // read. What it throws goes to the view's error box.
    void Post(TDiaCommand command, const QString& folder = {});
    // A picture was read, or the picture area got its size: waiting commands may run.
    void PicturesArrived() { Pump(); }
    // No command waits.
    bool Idle() const { return m_queue.empty(); }

    // The picture LaadVolgende will load next (for reading it ahead), empty when none. In random
    // order the choice is drawn now and kept for LaadVolgende.
    std::string PeekVolgende() { return VolgendeNa(m_fotoNr, 0); }
    // The pictures `command` loads when it runs now, in order.
    std::vector<std::string> PicturesFor(TDiaCommand command);
    // A transition runs, or one finished and its Complete waits to be handled.
    bool Busy() const;

    // The names as the window shows them; the file system's bytes are kept beside them.
    const QStringList& FotoLijst() const { return m_fotoLijst; }
    const QString& FotoMap() const { return m_fotoMap; }
    int FotoNr() const { return m_fotoNr; }
    bool InfoGewijzigd() const { return m_infoGewijzigd; }
    const QString& InfoFoto() const { return m_infoFoto; }
    const QString& CurrentFilename() const { return m_currentFilename; }
    const QString& LbFoto() const { return m_lbFoto; }
    // The name (file system bytes) LaadVolgende loaded last; one per program.
    static std::string& LaatsteFoto();

  private:
    struct Queued {
        TDiaCommand command;
        QString folder;
    };
    void Pump();
    void RunNow(const Queued& q);
    void LoadPast(int n, const std::string& path);
    void LoadComment(const std::string& path);
    std::string PathAt(int n) const { return m_fotoMapBytes + m_fotoBytes[n]; }
    // The path of the k-th picture LaadVolgende loads after picture `nr` (random: drawn ahead).
    std::string VolgendeNa(int nr, int k);
    int DrawRandom(const std::string& avoid);
    void StopTransition();

    TDiaView& m_view;
    TTicker& m_timer;
    std::function<int(int)> m_random;
    TJPGComment m_jpg;
    QStringList m_fotoLijst;
    std::vector<std::string> m_fotoBytes;  // the names in FotoLijst as the file system has them
    QString m_fotoMap;
    std::string m_fotoMapBytes;
    int m_fotoNr = 0;
    bool m_infoGewijzigd = false;
    QString m_infoFoto;
    std::string m_infoFotoBytes;
    QString m_currentFilename;
    QString m_lbFoto;
    std::deque<int> m_drawn;  // random choices drawn ahead for the coming LaadVolgende calls
    // The picture loaded last is not on screen: showing it stopped at a caption that could not
    // be stored. The next Page Down shows it instead of loading another; Page Up counts back
    // from the picture on screen (m_shownNr).
    bool m_unshown = false;
    int m_shownNr = 0;
    std::deque<Queued> m_queue;
    bool m_pumping = false;
};

}  // namespace photo
