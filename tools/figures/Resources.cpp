/*
 * Writes named figures and motion clips as JSON text. The two public functions differ only in the
 * callback they pass to entriesText, which gives each entry a fresh JsonWriter and joins the
 * pieces by hand. Entries keep the order of the vector, and equal names are not merged.
 */
#include "Resources.hpp"

#include "core/JsonWriter.hpp"

namespace tavrelo::figures {

namespace {

void writeFigure(JsonWriter& out, const PersonModel& figure) {
    out.beginObject();
    out.field("height", figure.height);
    out.field("pose", figure.pose);
    out.field("gait", figure.gait);
    out.field("tempo", figure.tempo);
    out.field("holds", figure.holds);
    out.field("soles", figure.soles);
    out.key("skeleton");
    out.beginObject();
    out.field("names", figure.skeleton.names);
    out.field("parents", figure.skeleton.parents);
    out.field("rest", figure.skeleton.rest);
    out.endObject();
    out.key("skin");
    out.beginArray();
    for (const auto& part : figure.skin) {
        out.beginObject();
        out.field("c", part.c);
        out.field("p", part.p);
        out.field("i", part.i);
        out.field("j", part.j);
        out.field("w", part.w);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

void writeClip(JsonWriter& out, const MotionClip& clip) {
    out.beginObject();
    out.field("fps", clip.fps);
    out.field("frames", clip.frames);
    out.field("pace", clip.pace);
    // Three numbers a frame as walkCycle and idleLoop fill it: the hips' offset from rest, in leg
    // lengths.
    out.field("root", clip.root);
    // Four numbers a frame, x, y, z and w, under each bone's name; idleLoop leaves out the
    // shoulders, arms and hands.
    out.field("turns", clip.turns);
    out.endObject();
}

// One JSON object with an entry to a line, so that a change to one figure or clip reads as such in a diff.
template <class T, class Write>
std::string entriesText(const std::vector<std::pair<std::string, T>>& entries, Write write) {
    // An empty list still gives a valid object, its two braces on lines of their own.
    std::string text = "{\n";
    for (std::size_t k = 0; k < entries.size(); ++k) {
        JsonWriter out;
        out.beginObject();
        out.key(entries[k].first);
        write(out, entries[k].second);
        out.endObject();
        const std::string& entry = out.text();
        // {"a":{...}} becomes "a":{...}, which relies on the writer's text starting and ending
        // with exactly those braces.
        text += entry.substr(1, entry.size() - 2); // without the braces of its own object
        // JSON allows no comma after the last entry.
        text += k + 1 < entries.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

} // namespace

std::string figuresText(const std::vector<std::pair<std::string, PersonModel>>& figures) {
    return entriesText(figures, writeFigure);
}

std::string clipsText(const std::vector<std::pair<std::string, MotionClip>>& clips) {
    return entriesText(clips, writeClip);
}

} // namespace tavrelo::figures
