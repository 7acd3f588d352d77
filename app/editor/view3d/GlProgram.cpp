/*
 * Turns two shader sources into a linked program and sets its uniforms through a cache of
 * locations by name. The setters write to whatever program is in use while their locations come
 * from this one, so `bind` must come before them. Locations belong to one link, so `release`,
 * which `build` also calls first, empties the cache along with the program. A build that fails
 * leaves no program, only the log.
 */
#include "view3d/GlProgram.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace tavrelo {

namespace {

// The driver's log of a shader or a program, through that object's pair of query functions.
template <class GetValue, class GetLog> QString infoLog(GLuint name, GetValue getValue, GetLog getLog) {
    // The length counts the closing null and is 0 when there is no log; keeping at least one
    // character then gives an empty string.
    GLint length = 0;
    getValue(name, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getLog(name, length, nullptr, text.data());
    return QString::fromUtf8(text.c_str());
}

QString shaderLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
QString programLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

GLuint compile(GLenum stage, std::string_view source, QString& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed along because a string view need not end in a null.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log goes with the shader, so it is read before the shader is deleted.
        log = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() = default; // GPU objects go with `release`, while their context is current

bool GlProgram::build(std::string_view vertexSource, std::string_view fragmentSource) {
    release();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, log_);
    if (!vertex) return false;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, log_);
    if (!fragment) {
        // Not attached to a program yet, so nothing else would delete it.
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex); // flagged: they go with the program
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // Read before `release` deletes the program that holds it.
        log_ = programLog(program_);
        release();
        return false;
    }
    return true;
}

void GlProgram::bind() { glUseProgram(program_); }

void GlProgram::release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

int GlProgram::location(const char* name) {
    const auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    // A result of -1 is cached too, so a uniform the program does not use costs one lookup; OpenGL
    // ignores a value set at -1.
    const int location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void GlProgram::setUniformValue(const char* name, bool value) { glUniform1i(location(name), value ? 1 : 0); }
void GlProgram::setUniformValue(const char* name, int value) { glUniform1i(location(name), value); }
void GlProgram::setUniformValue(const char* name, float value) { glUniform1f(location(name), value); }
void GlProgram::setUniformValue(const char* name, const QVector3D& value) {
    glUniform3f(location(name), value.x(), value.y(), value.z());
}
void GlProgram::setUniformValue(const char* name, const QVector4D& value) {
    glUniform4f(location(name), value.x(), value.y(), value.z(), value.w());
}
// QMatrix4x4 stores its values by column, as OpenGL expects, hence no transposing.
void GlProgram::setUniformValue(const char* name, const QMatrix4x4& value) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, value.constData());
}

void GlProgram::setUniformValueArray(const char* name, const QVector3D* values, int count) {
    std::vector<float> flat;
    flat.reserve(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) flat.insert(flat.end(), {values[i].x(), values[i].y(), values[i].z()});
    glUniform3fv(location(name), count, flat.data());
}

// A QMatrix4x4 holds a flag word beside its 16 floats, so an array of them is not one run of
// floats; each is copied out, 2 matrices giving 32 floats.
void GlProgram::setUniformValueArray(const char* name, const QMatrix4x4* values, int count) {
    std::vector<float> flat;
    flat.reserve(static_cast<std::size_t>(count) * 16);
    for (int i = 0; i < count; ++i) flat.insert(flat.end(), values[i].constData(), values[i].constData() + 16);
    glUniformMatrix4fv(location(name), count, GL_FALSE, flat.data());
}

} // namespace tavrelo
