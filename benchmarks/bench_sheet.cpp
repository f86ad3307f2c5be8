// The family sheet on the large family (about 9,000 persons): BuildSheet onto a 1024-wide image
// for the richest subject (most children times marriages) and a typical one, split into the
// build recorded as a picture (table reads, text measuring) and the replay of that picture
// (painting); the window's whole rebuild; a hover step; and a 6000 x 4000 JPEG portrait (first
// build, later builds). Each operation is timed on its own for the median.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>

#include <benchmark/benchmark.h>

#include "data/family_database.h"
#include "data/number_list.h"
#include "data/persoon.h"
#include "data/subject.h"
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"
#include "korvelgen/family_builder.h"
#include "large_family.h"
#include "median_time.h"
#include "sheet/draw/hok_lyst.h"
#include "sheet/draw/sheet_builder.h"
#include "sheet/windows/gezin_form.h"

namespace {

constexpr int kWidth = 1024;

struct Subjects {
    int16_t rich = 0;      // most child rows (children times their marriages)
    int16_t typical = 0;   // the median number of child rows among persons with children
    int16_t portrait = 1;  // names Fotos/korvel01.jpg, replaced by the large portrait
    int richRows = 0;
    int typicalRows = 0;
};

// The large family with its own copy of the pictures, korvel01.jpg made a 6000 x 4000 portrait.
const std::string& Dir() {
    static const std::string dir =
        WriteLargeFamilyOnce("stamkijker_bench_sheet", [](const std::string& d) {
            QImage big(6000, 4000, QImage::Format_RGB32);
            QPainter p(&big);
            QLinearGradient g(0, 0, 6000, 4000);
            g.setColorAt(0, QColor(40, 60, 120));
            g.setColorAt(1, QColor(230, 200, 150));
            p.fillRect(big.rect(), g);
            for (int i = 0; i < 400; ++i) {
                p.setBrush(QColor::fromHsv((i * 37) % 360, 120 + i % 100, 200));
                p.drawEllipse(QPoint((i * 7919) % 6000, (i * 104729) % 4000), 40 + i % 200,
                              30 + i % 150);
            }
            p.end();
            big.save(QString::fromStdString(d + "/Fotos/korvel01.jpg"), "JPG", 90);
        });
    return dir;
}

// The subjects chosen from the family as written (no table reads).
const Subjects& Chosen() {
    static const Subjects s = [] {
        const korvelgen::Family f = korvelgen::MakeKorvelFamily(9000, 9000);
        std::map<int, std::vector<int>> marriagesOf;  // person -> marriages, in record order
        for (const auto& r : f.relations) marriagesOf[r.refno].push_back(r.gezin);
        std::map<int, const korvelgen::MarriageRecord*> marriage;
        for (const auto& m : f.marriages) marriage[m.refno] = &m;
        std::vector<std::pair<int, int>> rows;  // (rows, person)
        for (const auto& [person, own] : marriagesOf) {
            if (own.empty() || !marriage.count(own[0])) continue;
            int n = 0;
            std::string kids = marriage[own[0]]->kinderen;
            for (std::size_t at = 0; !kids.empty();) {
                const std::size_t comma = kids.find(',', at);
                const int child = std::stoi(kids.substr(at, comma - at));
                n += std::max<int>(1, static_cast<int>(marriagesOf[child].size()));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
            if (n > 0) rows.emplace_back(n, person);
        }
        std::sort(rows.begin(), rows.end());
        Subjects out;
        out.rich = static_cast<int16_t>(rows.back().second);
        out.richRows = rows.back().first;
        out.typical = static_cast<int16_t>(rows[rows.size() / 2].second);
        out.typicalRows = rows[rows.size() / 2].first;
        return out;
    }();
    return s;
}

QImage SheetImage() {
    QImage image(kWidth, 2400, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

// One screen build on `device` as the window makes it.
void Build(sheet::SheetBuilder& builder, data::TSubject& subject, QPaintDevice& device) {
    QPainter p(&device);
    sheet::SheetTarget target;
    target.painter = &p;
    target.clientWidth = kWidth;
    target.clientHeight = 768;
    target.brush = QColor(0, 255, 255);
    builder.SetTarget(target);
    builder.SetScreenMetrics(kWidth);
    builder.BuildSheet(subject);
}

int16_t Pick(int which) {
    return which == 0 ? Chosen().rich : which == 1 ? Chosen().typical : Chosen().portrait;
}

void Label(benchmark::State& state, int16_t n) { state.SetLabel("person " + std::to_string(n)); }

// The whole build onto a 1024-wide image: table reads and painting.
void BM_BuildSheet(benchmark::State& state) {
    OpenFamily f(Dir());
    data::TSubject subject(*f.dm);
    const int16_t n = Pick(static_cast<int>(state.range(0)));
    subject.Lees(n);
    sheet::THokLyst hits(*f.dm);
    sheet::SheetBuilder builder(*f.dm, hits);
    QImage image = SheetImage();
    TimeMedian(state, [&] { Build(builder, subject, image); });
    Label(state, n);
    state.counters["hit_boxes"] = hits.Count();
    state.counters["rows"] = state.range(0) == 0 ? Chosen().richRows : Chosen().typicalRows;
}
BENCHMARK(BM_BuildSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reads of the build without drawing (in the build's read sections): the subject of every
// child with its marriages, the siblings, the parents' children's names, the extra facts. The
// build's time less this one is its painting.
void BM_TableReadsOfABuild(benchmark::State& state) {
    OpenFamily f(Dir());
    data::TSubject subject(*f.dm);
    const int16_t n = Pick(static_cast<int>(state.range(0)));
    subject.Lees(n);
    data::TSubject child(*f.dm);
    data::TPersoon sibling(*f.dm, 0);
    TimeMedian(state, [&] {
        data::InReadSections(*f.dm, false, [&] {
            subject.Relatie->Ouders->KinderNamen();
            for (const std::string& s : subject.Relatie->Ouders->Kinderen.Elements()) {
                sibling.Lees(data::ListNumber(s));
            }
            for (const std::string& c : subject.Huwelijk->Kinderen.Elements()) {
                child.Lees(data::ListNumber(c));
                for (int j = 0; j < child.Relatie->Huwelijken.Count(); ++j) child.Huwnr(j);
            }
            subject.Persoon->Extra->Lees(subject.Persoon->Refno);
            subject.Partner->Extra->Lees(subject.Partner->Refno);
        });
    });
    Label(state, n);
}
BENCHMARK(BM_TableReadsOfABuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A build right after a navigation: every iteration shows another person (the move itself is
// not timed), so most texts are new to the canvas.
void BM_BuildAfterNavigation(benchmark::State& state) {
    OpenFamily f(Dir());
    data::TSubject subject(*f.dm);
    sheet::THokLyst hits(*f.dm);
    sheet::SheetBuilder builder(*f.dm, hits);
    QImage image = SheetImage();
    std::vector<double> micros;
    int16_t n = 1;
    for (auto _ : state) {
        state.PauseTiming();
        subject.Lees(n);
        n = static_cast<int16_t>(n % 9000 + 37);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        Build(builder, subject, image);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_BuildAfterNavigation)->Unit(benchmark::kMillisecond);

struct Window {
    OpenFamily f{Dir()};
    data::TSubject subject{*f.dm};
    sheet::TGezinForm form{*f.dm, QString(), nullptr};
    explicit Window(int16_t n) {
        subject.Lees(n);
        form.resize(kWidth, 768);
        form.show();
        QCoreApplication::processEvents();
        form.ShowSubject(&subject);
    }
};

// The window's rebuild after a navigation: build into the picture of the visible area.
void BM_WindowShowSubject(benchmark::State& state) {
    const int16_t n = Pick(static_cast<int>(state.range(0)));
    Window w(n);
    TimeMedian(state, [&] { w.form.ShowSubject(&w.subject); });
    Label(state, n);
}
BENCHMARK(BM_WindowShowSubject)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One pointer move from one box to another: the hit test and the highlight update. Arg 1:
// with "Toon StatusTip" (each box's hint text is read from the tables once per build). Arg 2:
// the move and the repaint that follows (the two frames, replayed from the last build).
void BM_HoverBetweenBoxes(benchmark::State& state) {
    Window w(Chosen().rich);
    w.form.Option(sheet::OptionId::tacStatusTip)->setChecked(state.range(0) == 1);
    sheet::THokLyst& hits = w.form.HokLyst();
    std::vector<QPointF> points;
    for (int i = 0; i < hits.Count(); ++i) {
        sheet::TRect r;
        hits.VeldRec(i, r);
        if (r.Bottom < 768) points.emplace_back((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    QCoreApplication::processEvents();
    const int builds = w.form.BuildCount();
    std::size_t k = 0;
    QWidget* box = w.form.Box();
    TimeMedian(state, [&] {
        const QPointF at = points[k++ % points.size()];
        QMouseEvent move(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
        if (state.range(0) == 2) QCoreApplication::processEvents();
    });
    state.counters["rebuilds"] = w.form.BuildCount() - builds;
}
BENCHMARK(BM_HoverBetweenBoxes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The portrait of 6000 x 4000 pixels: the first build decodes it (scaled in the decoder), a
// later build takes the square from the cache. Arg 0 photos off, for comparison.
void BM_PortraitFirstBuild(benchmark::State& state) {
    OpenFamily f(Dir());
    data::TSubject subject(*f.dm);
    subject.Lees(Chosen().portrait);
    if (subject.Persoon->Foto.empty()) {
        state.SkipWithError("the portrait's person names no picture");
        return;
    }
    QImage image = SheetImage();
    TimeMedian(state, [&] {
        sheet::THokLyst hits(*f.dm);
        sheet::SheetBuilder builder(*f.dm, hits);
        builder.Options.tacShowFoto = true;
        Build(builder, subject, image);
    });
    Label(state, Chosen().portrait);
}
BENCHMARK(BM_PortraitFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_PortraitLaterBuild(benchmark::State& state) {
    OpenFamily f(Dir());
    data::TSubject subject(*f.dm);
    subject.Lees(Chosen().portrait);
    sheet::THokLyst hits(*f.dm);
    sheet::SheetBuilder builder(*f.dm, hits);
    builder.Options.tacShowFoto = state.range(0) == 1;
    QImage image = SheetImage();
    Build(builder, subject, image);
    TimeMedian(state, [&] { Build(builder, subject, image); });
    state.counters["decodes"] = builder.Photos().Decodes();
    Label(state, Chosen().portrait);
}
BENCHMARK(BM_PortraitLaterBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
