#pragma once
// A linked pair of shaders of the current OpenGL context, with its uniform locations looked up once: the
// renderer sets a dozen uniforms for each of thousands of draws, and a lookup by name each time costs more than
// the draw on a software renderer.

#include <QMatrix4x4>
#include <QString>
#include <QVector3D>
#include <QVector4D>

#include <string>
#include <string_view>
#include <unordered_map>

namespace tavrelo {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log in `log()`.
    bool build(std::string_view vertexSource, std::string_view fragmentSource);
    const QString& log() const { return log_; }
    void bind();
    // Deletes the program; its context must be current.
    void release();

    void setUniformValue(const char* name, bool value);
    void setUniformValue(const char* name, int value);
    void setUniformValue(const char* name, float value);
    void setUniformValue(const char* name, const QVector3D& value);
    void setUniformValue(const char* name, const QVector4D& value);
    void setUniformValue(const char* name, const QMatrix4x4& value);
    void setUniformValueArray(const char* name, const QVector3D* values, int count);
    void setUniformValueArray(const char* name, const QMatrix4x4* values, int count);
    // The uniform's location (-1 when the program does not use it), for callers that keep their own.
    int uniformLocation(const char* name) { return location(name); }

private:
    int location(const char* name);

    unsigned program_ = 0;
    QString log_;
    std::unordered_map<std::string, int> locations_;
};

} // namespace tavrelo
