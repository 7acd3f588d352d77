// The online library against a TLS stand-in of the catalogue server on 127.0.0.1.

#include <QLabel>
#include <QPushButton>

#include "EventLoop.hpp"
#include "TlsStandIn.hpp"
#include "library/OnlineLibraryView.hpp"
#include "store/testing/StorageFixture.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

using testing::findControl;
using testing::runUntil;
using testing::TlsStandIn;
using LoadState = OnlineLibraryView::LoadState;

// Builds a pack of `items` items whose ids are the pack's id plus a counter: packJson("b", 3)
// gives pack "b", version 3, with the one item "b-0". The comma goes before every item but the
// first, so zero items still gives a valid empty list.
std::string packJson(const std::string& id, int version, int items = 1) {
    std::string list;
    for (int index = 0; index < items; ++index) {
        if (index) list += ",";
        list += R"({"id":")" + id + "-" + std::to_string(index) +
                R"(","names":{"fr":"Objet"},"category":"salon","width":1,"depth":1,"height":1,"elevation":0,"parts":[]})";
    }
    return R"({"id":")" + id + R"(","names":{"fr":"Pack )" + id + R"("},"version":)" + std::to_string(version) +
           R"(,"items":[)" + list + "]}";
}

// The count and size are fixed and do not describe what packJson builds (one item by default), so
// a download that succeeds with this entry shows that neither is held against the pack. "extra" is
// a field the index reader has to tolerate.
std::string entryJson(const std::string& id, int version, const std::string& url) {
    return R"({"id":")" + id + R"(","names":{"fr":"Pack )" + id + R"("},"version":)" + std::to_string(version) +
           R"(,"count":2,"bytes":123456,"url":")" + url + R"(","extra":true})";
}

class OnlineLibrary : public testing::StorageTest {
protected:
    OnlineLibrary() { start(); }
    // The view holds a reference to the store, which the base class provides, so the view goes
    // first.
    ~OnlineLibrary() override { view_.reset(); }

    // The handler keeps its own copy of the body because it answers long after this call has
    // returned.
    void serve(const std::string& path, std::string body, int status = 200) {
        standIn_.routes().Get(path, [body, status](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        });
    }
    // Relative addresses in the index resolve against this one, so "packs/a.json" is expected at
    // /catalogue/packs/a.json.
    QUrl indexURL() const { return standIn_.address().resolved(QUrl("catalogue/index.json")); }
    // Showing the view is what starts the load; no test calls load() itself. The request needs the
    // event loop to finish, so a view with an address is still loading on return. A second call
    // replaces the previous view.
    OnlineLibraryView& show(std::optional<QUrl> address) {
        view_ = std::make_unique<OnlineLibraryView>(store(), std::move(address));
        view_->resize(700, 600);
        view_->show();
        return *view_;
    }
    // True for any outcome, offline included, so callers check the state separately.
    bool settled() { return runUntil([this] { return view_->state() != LoadState::loading; }); }
    // Only says that no download is running, which also holds after a failure or when none began.
    // Callers look at failure() or the store for the result.
    bool downloaded() { return runUntil([this] { return !view_->busy(); }); }
    std::vector<std::string> packIds() {
        std::vector<std::string> ids;
        for (const auto& pack : store().packs()) ids.push_back(pack.id);
        return ids;
    }
    // Finds the rows of the device section by their "packId" property. Rows of the index and the
    // built-in pack are not expected to carry it.
    std::vector<std::string> deviceRows() {
        std::vector<std::string> rows;
        for (QWidget* row : view_->findChildren<QWidget*>())
            if (row->property("packId").isValid()) rows.push_back(row->property("packId").toString().toStdString());
        return rows;
    }

    TlsStandIn standIn_;
    std::unique_ptr<OnlineLibraryView> view_;
};

TEST_F(OnlineLibrary, WithoutAnAddressTheLibraryIsNotOpenAndNothingIsSent) {
    standIn_.start();
    show(std::nullopt);
    EXPECT_EQ(view_->state(), LoadState::unavailable);
    EXPECT_TRUE(findControl("pack-integre", view_.get()));
    // Gives a stray request time to arrive; without the wait a count of zero would prove little.
    testing::runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(standIn_.receivedCount(), 0u);
}

TEST_F(OnlineLibrary, ListsTheIndexAndDownloadsFromRelativeAndAbsoluteAddresses) {
    serve("/catalogue/packs/a.json", packJson("a", 1));
    serve("/ailleurs/b.json", packJson("b", 3));
    standIn_.start();
    // The index quotes the server's full address for "b", read once the server runs, so the index
    // is registered after start(). "b" also lies outside /catalogue/, which tells the two ways of
    // resolving apart.
    const std::string absolute = standIn_.address().resolved(QUrl("ailleurs/b.json")).toString().toStdString();
    serve("/catalogue/index.json", "[" + entryJson("a", 1, "packs/a.json") + "," + entryJson("b", 3, absolute) + "]");
    show(indexURL());
    EXPECT_EQ(view_->state(), LoadState::loading);
    ASSERT_TRUE(settled());
    ASSERT_EQ(view_->state(), LoadState::loaded);
    ASSERT_EQ(view_->entries().size(), 2u);
    testing::writeGrab(*view_, "online-library");

    for (const char* id : {"a", "b"}) {
        // Looked up anew for each pack, since the rows change after a download.
        auto* button = findControl<QPushButton>(QStringLiteral("telecharger-") + id, view_.get());
        ASSERT_TRUE(button) << id;
        EXPECT_EQ(button->text(), "Télécharger");
        button->click();
        // Busy must be set within the click itself; otherwise downloaded() could return before the
        // download had begun.
        EXPECT_EQ(view_->busy(), std::string(id));
        ASSERT_TRUE(downloaded());
        EXPECT_FALSE(view_->failure());
        EXPECT_FALSE(findControl(QStringLiteral("telecharger-") + id, view_.get())) << "now Supprimer";
    }
    EXPECT_EQ(packIds(), (std::vector<std::string>{"a", "b"}));
    std::vector<std::string> paths;
    for (const auto& request : standIn_.received()) paths.push_back(request.path);
    // The exact list also shows that the index is not asked for again after a download and that
    // each pack is fetched once.
    EXPECT_EQ(paths, (std::vector<std::string>{"/catalogue/index.json", "/catalogue/packs/a.json", "/ailleurs/b.json"}));
}

TEST_F(OnlineLibrary, NamesFromTheServerAreShownAsWritten) {
    // The raw literal keeps the backslashes, which are JSON escapes. Parsing removes them, so the
    // text expected on screen has plain quotes.
    const std::string marked = R"(<img src=\"/etc/hosts\"><b>Cuisine</b>)";
    store().importPack(R"({"id":"local","names":{"fr":")" + marked + R"("},"version":1,"items":[]})");
    standIn_.start();
    serve("/catalogue/index.json", R"([{"id":"web","names":{"fr":")" + marked +
                                       R"("},"version":1,"count":2,"bytes":10,"url":"w.json"}])");
    show(indexURL());
    ASSERT_TRUE(settled());
    const QString shown = QString::fromStdString(R"(<img src="/etc/hosts"><b>Cuisine</b>)");
    int found = 0;
    for (QLabel* label : view_->findChildren<QLabel*>()) {
        if (label->text() != shown) continue;
        ++found;
        // A label left on Qt's automatic format would take this name for rich text and render the
        // tags.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(found, 2) << "the online row and the stored pack's row";
}

// Covers each relation between stored and listed version: 1 against 2 offers an update, 5 against
// 4 and 2 against 2 offer nothing, and "fresh" is not stored, so it offers a download. The pack
// files are not served because nothing here downloads them.
TEST_F(OnlineLibrary, TheRowControlFollowsTheStoredVersion) {
    store().importPack(packJson("old", 1));
    store().importPack(packJson("new", 5));
    store().importPack(packJson("same", 2));
    store().importPack(packJson("local", 1));
    standIn_.start();
    serve("/catalogue/index.json", "[" + entryJson("old", 2, "o.json") + "," + entryJson("new", 4, "n.json") + "," +
                                       entryJson("same", 2, "s.json") + "," + entryJson("fresh", 1, "f.json") + "]");
    show(indexURL());
    ASSERT_TRUE(settled());
    EXPECT_EQ(findControl<QPushButton>("telecharger-old", view_.get())->text(), "Mettre à jour");
    EXPECT_EQ(findControl<QPushButton>("telecharger-fresh", view_.get())->text(), "Télécharger");
    EXPECT_FALSE(findControl("telecharger-new", view_.get()));
    EXPECT_FALSE(findControl("telecharger-same", view_.get()));
    // Only the stored pack the index does not list is under "Sur cet appareil".
    EXPECT_EQ(deviceRows(), (std::vector<std::string>{"local"}));
    // The checks follow without running the event loop, so both the store and the rows must change
    // during the click. The ids are expected in alphabetical order, not in the order of import.
    findControl<QPushButton>("supprimer-local", view_.get())->click();
    EXPECT_EQ(packIds(), (std::vector<std::string>{"new", "old", "same"}));
    EXPECT_TRUE(deviceRows().empty());
}

TEST_F(OnlineLibrary, AFailedIndexIsOfflineAndTheDevicePacksStayListed) {
    store().importPack(packJson("stored", 1));
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // Each body isolates one reason. "[]" would be a valid empty index, so the 500 alone must fail
    // it; the last is also valid JSON, but at 1,048,578 bytes (1 MiB of spaces and two brackets)
    // it is refused for its size.
    const std::vector<Case> cases{{"no content", 204, ""},
                                  {"server error", 500, "[]"},
                                  {"not an index", 200, R"([{"id":"x"}])"},
                                  {"too large", 200, "[" + std::string(1024 * 1024, ' ') + "]"}};
    standIn_.start();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        standIn_.failWith(test.status, test.body);
        // A screen asks for the index once, so each case needs a new view.
        show(indexURL());
        EXPECT_TRUE(deviceRows().empty()) << "hidden while loading";
        ASSERT_TRUE(settled());
        EXPECT_EQ(view_->state(), LoadState::offline);
        EXPECT_EQ(deviceRows(), (std::vector<std::string>{"stored"}));
    }
}

TEST_F(OnlineLibrary, RefusedDownloadsSayWhyAndStoreNothing) {
    standIn_.start();
    const std::string insecure = "http://127.0.0.1:" + std::to_string(standIn_.port()) + "/p.json";
    // The id inside the pack contains path parts, unlike the id of its index entry. The download
    // itself succeeds, and the refusal has to come from examining the content.
    serve("/catalogue/unsafe.json", packJson("../evil", 1));
    serve("/catalogue/broken.json", "{ not json");
    serve("/catalogue/gone.json", "", 404);
    serve("/catalogue/index.json", "[" + entryJson("http", 1, insecure) + "," + entryJson("unsafe", 1, "unsafe.json") +
                                       "," + entryJson("broken", 1, "broken.json") + "," +
                                       entryJson("gone", 1, "gone.json") + "]");
    show(indexURL());
    ASSERT_TRUE(settled());
    for (const char* id : {"http", "unsafe", "broken", "gone"}) {
        SCOPED_TRACE(id);
        const size_t before = standIn_.receivedCount();
        findControl<QPushButton>(QStringLiteral("telecharger-") + id, view_.get())->click();
        ASSERT_TRUE(downloaded());
        ASSERT_TRUE(view_->failure());
        EXPECT_TRUE(view_->failure()->startsWith("Le téléchargement a échoué : ")) << view_->failure()->toStdString();
        // The prefix alone is 29 characters, so this requires an actual reason after it.
        EXPECT_GT(view_->failure()->size(), 30);
        auto* shown = findControl<QLabel>("echec-telechargement", view_.get());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->textFormat(), Qt::PlainText) << "the failure quotes the pack, never read as markup";
        // The http address must be refused before anything is sent; the other three fail after
        // exactly one request, without a retry.
        EXPECT_EQ(standIn_.receivedCount(), before + (std::string(id) == "http" ? 0 : 1));
        EXPECT_TRUE(findControl(QStringLiteral("telecharger-") + id, view_.get())) << "the button returns";
    }
    EXPECT_TRUE(packIds().empty());
    EXPECT_TRUE(std::filesystem::is_empty(packsFolder(root_)) || !std::filesystem::exists(packsFolder(root_)));
}

TEST_F(OnlineLibrary, ADownloadOutlivesItsScreen) {
    serve("/catalogue/a.json", packJson("a", 1));
    standIn_.start();
    serve("/catalogue/index.json", "[" + entryJson("a", 1, "a.json") + "]");
    show(indexURL());
    ASSERT_TRUE(settled());
    // Held only once the index has arrived, so that the pack's request is the one that waits.
    standIn_.holdRequests();
    findControl<QPushButton>("telecharger-a", view_.get())->click();
    // The request must have reached the server before the view goes, or the test would not cover a
    // download in progress.
    ASSERT_TRUE(runUntil([this] { return standIn_.heldCount() == 1; }));
    view_.reset();
    standIn_.release();
    // With the view gone, the store is the one place left where the result can be seen.
    EXPECT_TRUE(runUntil([this] { return !store().packs().empty(); }));
}

} // namespace
} // namespace tavrelo
