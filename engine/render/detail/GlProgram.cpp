/*
 * Compiles a vertex and a fragment source under a shared header, links them, and sends uniform
 * values to the result by name. Build swaps in a new program only after a successful link, and
 * then empties the location cache that Location fills and the setters read. The glUniform calls
 * write to whichever program is current, so Use has to come before Set or SetArray.
 */
#include "engine/render/detail/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace lurch::engine::render::detail {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating null, which is trimmed below along with trailing
    // newlines.
    std::string log(size_t(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Returns 0 on failure, with the stage and the driver's log in `error` and the shader object
// already deleted.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string GlProgram::Header(bool gles) {
    if (gles)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

bool GlProgram::Build(std::string_view vertex, std::string_view fragment, std::string_view defines, bool gles,
                      std::string& error) {
    const std::string head = Header(gles) + std::string(defines) + "#line 1\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head + std::string(vertex), error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vs);
    glAttachShader(linked, fs);
    glLinkProgram(linked);
    // GL only marks an attached shader for deletion, so both live on until the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(linked, true);
        glDeleteProgram(linked);
        return false;
    }
    // Reached only after a good link: a failed rebuild leaves the previous program and its
    // locations usable.
    if (program) glDeleteProgram(program);
    program = linked;
    // Locations belong to one linked program and may differ in the next.
    locations.clear();
    return true;
}

void GlProgram::Use() const { glUseProgram(program); }

int GlProgram::Location(std::string_view name) {
    // NameHash is transparent, so a name already cached is found without building a std::string.
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    const std::string key(name);
    const int location = glGetUniformLocation(program, key.c_str());
    // A -1 is cached too, so a missing uniform is asked for once and the setters then skip it.
    locations.emplace(key, location);
    return location;
}

void GlProgram::Set(std::string_view name, float v) {
    if (int l = Location(name); l >= 0) glUniform1f(l, v);
}
void GlProgram::Set(std::string_view name, int v) {
    if (int l = Location(name); l >= 0) glUniform1i(l, v);
}
void GlProgram::Set(std::string_view name, const core::Vec2& v) {
    if (int l = Location(name); l >= 0) glUniform2f(l, v.x, v.y);
}
void GlProgram::Set(std::string_view name, const core::Vec3& v) {
    if (int l = Location(name); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void GlProgram::Set(std::string_view name, const core::Vec4& v) {
    if (int l = Location(name); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
}
void GlProgram::Set(std::string_view name, const core::Color& v) {
    if (int l = Location(name); l >= 0) glUniform4f(l, v.r, v.g, v.b, v.a);
}
void GlProgram::Set(std::string_view name, const core::Mat4& v) {
    // glm stores matrices column by column, as GL expects, hence no transpose.
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(std::string_view name, const glm::mat3& v) {
    if (int l = Location(name); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(v));
}
// `count` is in matrices, not floats, and `v` must point to at least that many.
void GlProgram::SetArray(std::string_view name, const core::Mat4* v, int count) {
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, count, GL_FALSE, glm::value_ptr(v[0]));
}

} // namespace lurch::engine::render::detail
