// The main of every screen test binary: one QApplication on the offscreen platform, the French locale as
// default and the light appearance forced.

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

int main(int argc, char** argv) {
    // CTest sets the platform; a test run by hand gets the same one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    tavrelo::Theme::overrideAppearance(tavrelo::Appearance::light);
    tavrelo::installApplicationFonts();
    return RUN_ALL_TESTS();
}
