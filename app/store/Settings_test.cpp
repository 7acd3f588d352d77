/*
 * Checks how settings are merged from INI files, how blank and comma-split values are read, and
 * which address texts are accepted. The file tests write small INI files into a temporary folder
 * and read them back through the public functions. Two tests change TAVRELO_SETTINGS, which
 * belongs to the whole process, and one of them also fills the settings that the process keeps
 * from then on.
 */
#include "Settings.hpp"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavrelo {
namespace {

class SettingsFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes may still be buffered here; the QFile closes and flushes them as it goes out
        // of scope, before the caller reads the path.
        file.write(text);
        return path;
    }
    // Each test gets a new folder, removed with its contents afterwards, so several tests can use
    // the name "s.ini".
    QTemporaryDir folder;
};

TEST_F(SettingsFiles, LaterFilesOverrideEarlierOnesKeyByKey) {
    const QString defaults =
        write("defaults.ini", "IdentityApiKey=installed\nWebSiteURL=https://exemple.fr/\n");
    const QString user = write("user.ini", "IdentityApiKey=mine\n");
    const Settings settings = Settings::fromFiles({defaults, user, folder.filePath("missing.ini")});
    // The user's file sets this key alone, so the address below still comes from the defaults.
    EXPECT_EQ(settings.text("IdentityApiKey"), QString("mine"));
    EXPECT_EQ(settings.text("WebSiteURL"), QString("https://exemple.fr/"));
    EXPECT_EQ(settings.text("GoogleClientID"), std::nullopt);
}

TEST_F(SettingsFiles, ValuesWithCommasStayOneText) {
    const Settings settings = Settings::fromFiles({write("s.ini", "MapAttribution=IGN, Plan\n")});
    // The INI reader splits the value into "IGN" and "Plan" and drops the space, which joining
    // with a bare comma does not bring back.
    EXPECT_EQ(settings.text("MapAttribution"), QString("IGN,Plan"));
}

TEST_F(SettingsFiles, BlankValuesCountAsAbsent) {
    const Settings settings =
        Settings::fromFiles({write("s.ini", "IdentityApiKey=\nGoogleClientID=  x  \n")});
    // A key with nothing after "=" is present with an empty text; only nonEmptyText() turns that
    // into none.
    EXPECT_EQ(settings.text("IdentityApiKey"), QString());
    EXPECT_EQ(settings.nonEmptyText("IdentityApiKey"), std::nullopt);
    EXPECT_EQ(settings.nonEmptyText("GoogleClientID"), QString("x"));
}

TEST(SettingsAddresses, OnlyTheHttpsSchemeAsWrittenIsUsed) {
    struct Case {
        const char* text;
        bool used;
    };
    const Case cases[] = {
        {"https://serveur.exemple.fr/", true},
        {"https://127.0.0.1:8443/v1/", true},
        {"http://serveur.exemple.fr/", false},
        {"HTTPS://serveur.exemple.fr/", false},
        {"Https://serveur.exemple.fr/", false},
        {" https://serveur.exemple.fr/", false},
        {"https:serveur", false},
        {"https://", false},
        {"ftp://serveur.exemple.fr/", false},
        {"serveur.exemple.fr", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Settings::parseSecureAddress(QString::fromUtf8(c.text)).has_value(), c.used) << c.text;
    }
}

TEST_F(SettingsFiles, TheTestFileAloneIsReadWhenNamed) {
    const QString file = write("test.ini", "AIServerURL=https://ia.exemple.fr/\n");
    // Must come before the first Settings::program() of the process, since that call fixes the
    // values for good.
    qputenv("TAVRELO_SETTINGS", file.toLocal8Bit());
    EXPECT_EQ(Settings::programFiles(), QStringList{file});
    const Settings& program = Settings::program();
    EXPECT_EQ(program.secureAddress("AIServerURL"), QUrl("https://ia.exemple.fr/"));
    // Read once: a later change of the file does not reach the program's settings.
    write("test.ini", "AIServerURL=https://autre.exemple.fr/\n");
    EXPECT_EQ(Settings::program().secureAddress("AIServerURL"), QUrl("https://ia.exemple.fr/"));
    // Later tests in the same process would otherwise still see the variable.
    qunsetenv("TAVRELO_SETTINGS");
}

TEST(SettingsProgramFiles, WithoutTheTestVariableDefaultsComeBeforeTheUsersFile) {
    qunsetenv("TAVRELO_SETTINGS");
    const QStringList files = Settings::programFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].endsWith("/share/tavrelo/services.ini")) << files[0].toStdString();
    EXPECT_TRUE(files[1].endsWith("/tavrelo3d/services.ini")) << files[1].toStdString();
}

} // namespace
} // namespace tavrelo
