#include <gtest/gtest.h>

#include "core/Bundle.hpp"

namespace tavrelo {
namespace {

// The build copies the resources beside the binaries, as an installation puts them under share/tavrelo.
TEST(Bundle, IsFoundBesideTheExecutable) {
    const auto executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Bundle::module(),
              std::filesystem::weakly_canonical(executable.parent_path() / Bundle::folderName));
    EXPECT_EQ(&Bundle::module(), &Bundle::module());
    EXPECT_TRUE(Bundle::resource("noms", "json", "Catalogue"));
    EXPECT_TRUE(Bundle::readResource("noms", "json", "Catalogue"));
    EXPECT_FALSE(Bundle::resource("noms", "png", "Catalogue"));
    EXPECT_FALSE(Bundle::resource("Catalogue", "", "")) << "folders are not resources";
}

} // namespace
} // namespace tavrelo
