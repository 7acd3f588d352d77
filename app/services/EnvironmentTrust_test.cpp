/*
 * Checks how many certificates are read from PEM files written to a temporary folder, including
 * files that hold none and paths that cannot be read. The certificates come from two different
 * test authorities.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "EnvironmentTrust.hpp"
#include "TestAuthority.hpp"

namespace tavrelo {
namespace {

// A failed write is not reported here; it shows up as a wrong count in the caller's expectation.
QString written(const QTemporaryDir& folder, const char* name, const std::string& text) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.data(), qint64(text.size()));
    return path;
}

TEST(EnvironmentTrust, readsEveryAuthorityOfAPemFileAndNothingElse) {
    QTemporaryDir folder;
    const std::string first = testing::TestAuthority::shared().certificatePem();
    const std::string second = testing::TestAuthority::untrusted()->certificatePem();
    EXPECT_EQ(authoritiesInFile(written(folder, "one.pem", first)).size(), 1);
    const auto both = authoritiesInFile(written(folder, "two.pem", first + second));
    ASSERT_EQ(both.size(), 2);
    // Two different entries prove that both blocks were read, not the first one twice.
    EXPECT_NE(both[0], both[1]);
    EXPECT_TRUE(authoritiesInFile(written(folder, "garbage.pem", "not a certificate")).isEmpty());
    EXPECT_TRUE(authoritiesInFile(written(folder, "empty.pem", "")).isEmpty());
    EXPECT_TRUE(authoritiesInFile(folder.filePath("missing.pem")).isEmpty());
    EXPECT_TRUE(authoritiesInFile(folder.path()).isEmpty()); // a folder
    EXPECT_TRUE(authoritiesInFile(QString()).isEmpty());
}

} // namespace
} // namespace tavrelo
