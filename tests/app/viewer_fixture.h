// The viewer's main window over a small family in a folder of its own, started as the program
// starts it, with message boxes and the end of the program observed instead of shown.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include "app/hoofd_form.h"
#include "data/family_database.h"
#include "data/subject.h"
#include "dbf/engine_error.h"
#include "dbf/platform_locale.h"
#include "dbf/work_areas.h"
#include "message_box_catcher.h"
#include "opened_family.h"
#include "small_family.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ViewerTest : public OpenedFamilyTest {
  protected:
    void TearDown() override {
        window.reset();
        OpenedFamilyTest::TearDown();
    }

    std::string TestName() const {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }
    QString Ini() const { return QString::fromStdString(dir) + QStringLiteral("/Stamkijker.ini"); }

    // Writes the family (and a settings file when given), then starts the viewer on it.
    void Start(const QByteArray& settings = {}, const korvelgen::FamilyOptions& options = {},
               const korvelgen::Family& family = SmallFamily()) {
        dir = WriteSmallFamily(TestName(), options, family);
        // The slide show opens the "Fotos" folder at start: real pictures there, so that no
        // picture error box comes up.
        std::filesystem::remove(dir + "/Fotos/jan.jpg");
        korvelgen::WriteSamplePictures(dir + "/Fotos", 2);
        if (!settings.isEmpty()) {
            QFile f(Ini());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(settings);
        }
        StartOnFolder();
    }

    void StartOnFolder() {
        dm = std::make_unique<data::TDataModule1>(
            dir,
            [this](int code, const std::string&) {
                if (window) window->EndRequested(code);
            },
            [this](const std::string& text) {
                boxes.Add(testing_support::BoxKind::Warning, QString::fromStdString(text));
            });
        window = std::make_unique<app::THoofdForm>(QString::fromStdString(dir), *dm,
                                                   [this](int code) { endCode = code; });
        window->CreateChildWindows();
        window->show();
        QApplication::setActiveWindow(window.get());
        // FormShow runs from the event loop once the window is shown.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Closes the window as the user does and lets it save, then ends as the program ends.
    void Close() {
        window->close();
        window.reset();
        dm.reset();
        dbf::CloseAllAreas();
    }

    QByteArray SettingsText() const {
        QFile f(Ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The boxes shown and the problems reported while the test runs; outlives the window.
    testing_support::MessageBoxCatcher boxes;
    std::unique_ptr<app::THoofdForm> window;
    std::optional<int> endCode;
};
