#pragma once
// Project files are written off the main thread: encoding a large project and flushing it to the disk takes
// longer than a frame, and the editor saves after every edit. One writer thread encodes and writes the copies
// it is handed, in order; of several writes of one file still waiting, only the newest is made.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "document/Project.hpp"

namespace tavrelo {

class ProjectFileWriter {
public:
    // Puts the bytes in place of the file or throws; writeFileAtomically in the program.
    using WriteFile = std::function<void(const std::filesystem::path& target, std::string_view bytes)>;

    ProjectFileWriter();
    explicit ProjectFileWriter(WriteFile writeFile);
    // Finishes every write handed over, then stops the thread.
    ~ProjectFileWriter();
    ProjectFileWriter(const ProjectFileWriter&) = delete;
    ProjectFileWriter& operator=(const ProjectFileWriter&) = delete;

    // Hands the project over to be written as compact JSON to the target; returns at once. A project that cannot
    // be encoded, or a write that fails, leaves the file as it was and is not reported.
    void write(std::filesystem::path target, Project project);
    // Returns once every write handed over so far has been made (or has failed). Readers, listings and removals
    // of project files call it first, so that they see what was saved and a removed file never comes back.
    void waitUntilWritten();

    struct Counts {
        int written = 0;   // files put in place
        int failed = 0;    // encoding or writing failed
        int coalesced = 0; // writes replaced by a newer one of the same file before they were made
    };
    Counts counts() const;

private:
    struct Pending {
        std::filesystem::path target;
        Project project;
    };

    void run();
    void writeOne(const Pending& pending);

    WriteFile writeFile_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // work arrived, or stop
    std::condition_variable finished_; // the queue ran empty
    std::deque<Pending> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    Counts counts_;
    std::thread thread_; // last: starts once everything above is ready
};

} // namespace tavrelo
