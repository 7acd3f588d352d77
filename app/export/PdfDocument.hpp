#pragma once
// A PDF file written page by page at 72 dots per inch, so that one painter unit is one point: the exact page
// size, no margins, vector drawing, fonts embedded. The file is written into a new temporary file beside the
// final one and takes its place only when it is finished with at least one page, never writing through a link
// under the final name; a document without a page, or one that fails, leaves no file and an earlier file of that
// name untouched.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPaintDevice;
class QString;

namespace tavrelo::Export {

struct PageSize {
    double width = 842;  // points
    double height = 595; // points
    friend bool operator==(const PageSize&, const PageSize&) = default;
};

inline constexpr PageSize landscapeA4{842, 595};
inline constexpr PageSize portraitA4{595, 842};

class PdfDocument {
public:
    // Opens the file's temporary twin; isOpen() tells whether it could be.
    PdfDocument(const std::filesystem::path& path, PageSize page, const QString& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool isOpen() const;
    PageSize pageSize() const { return page_; }
    int pageCount() const { return pages_; }
    // The PDF device, for fonts and text layouts measured at its 72 dots per inch; null when not open.
    QPaintDevice* device() const;

    // Begins a page of the document's size, lets the drawing paint it in points (origin at the top-left, y
    // down), and ends it. The painter starts with a black pen, no brush and no transform.
    void drawPage(const std::function<void(QPainter&)>& draw);

    // Ends the file: the path when it holds at least one page and was written, else none (and no file).
    std::optional<std::filesystem::path> finish();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::filesystem::path path_;
    PageSize page_;
    int pages_ = 0;
};

} // namespace tavrelo::Export
