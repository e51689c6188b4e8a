/*
 * Assembles GLSL sources from strings, compiles and links them, and keeps the resulting programs
 * by kind and slot count. ShaderLibrary::get() picks a variant and on a first request has
 * compile() join the vertex source, a generated texel() and a main(), which ShaderProgram::build()
 * turns into a GL program. The library holds one projection with a version number; a program
 * compares that number with its own in use() and uploads only on a difference. Building a program
 * also makes it current, so use() has to follow get() before drawing.
 */
#include "engine/render/shader.h"

#include <vector>

#include "engine/render/gl.h"
#include "engine/render/gpu_objects.h"
#include "engine/services/log.h"

namespace eng::render {
namespace {

const char* kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute float a_slot;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
varying float v_slot;
void main() {
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
  v_slot = a_slot;
}
)";

// texel(): the quad's own texture, one of slots samplers, at v_texCoord.
// GLSL indexes samplers by constants only, so the slot picks one by
// comparison; the software rasteriser samples every one it names, which is
// why each draw takes the program with just the slots it uses.
std::string texelFunction(int slots) {
  // For three slots the body reads: below 0.5 sample u_texture0, below 1.5 sample u_texture1,
  // otherwise u_texture2. The half-way thresholds tolerate interpolation error, so a slot of 1
  // arriving as 0.9999 still picks the second sampler. With one slot the loop adds no comparison
  // at all.
  auto sampler = [](int i) { return "u_texture" + std::to_string(i); };
  std::string source = "varying vec2 v_texCoord;\nvarying vec4 v_color;\nvarying float v_slot;\n";
  for (int i = 0; i < slots; ++i) source += "uniform sampler2D " + sampler(i) + ";\n";
  source += "vec4 texel() {\n";
  for (int i = 0; i + 1 < slots; ++i)
    source += "  if (v_slot < " + std::to_string(i) + ".5) return texture2D(" + sampler(i) + ", v_texCoord);\n";
  return source + "  return texture2D(" + sampler(slots - 1) + ", v_texCoord);\n}\n";
}

// Texel and vertex colour are both premultiplied, so a plain product stays premultiplied: an
// opaque red texel (1, 0, 0, 1) times half-transparent white (0.5, 0.5, 0.5, 0.5) gives (0.5, 0,
// 0, 0.5).
const char* kTextured = R"(
void main() {
  gl_FragColor = texel() * v_color;
}
)";

// For stencils: only fragments more opaque than the threshold mark the mask.
const char* kAlphaTest = R"(
uniform float u_threshold;
void main() {
  vec4 color = texel() * v_color;
  if (color.a <= u_threshold) discard;
  gl_FragColor = color;
}
)";

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL reports length 0 when there is no log; the buffer still gets one zero byte, so reading it
  // as a C string below yields an empty text.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  std::string text(log.data());
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // Inner line breaks become spaces, which keeps the error message on one line.
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

GLuint compile(GLenum type, const std::string& source, bool gles, const std::string& label, std::string& error) {
  // GLSL ES 1.00 wants a float precision (desktop GLSL 1.20 knows none). Half
  // floats cannot address the texels of a large texture exactly, so take full
  // precision where the fragment stage has it.
  const char* prelude = gles ? "#version 100\n"
                               "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                               "precision highp float;\n"
                               "#else\n"
                               "precision mediump float;\n"
                               "#endif\n"
                             : "#version 120\n";
  // The version directive has to come before any other code, so the prelude goes in as the first
  // of two strings; GL joins them, and null lengths mean that both end at their zero byte.
  const char* sources[] = {prelude, source.c_str()};
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // Returns 0 on failure, which GL never gives to a real shader, and leaves nothing to delete;
  // error is written only here.
  if (!ok) {
    error = "shader " + label + ": " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const std::string& name, const std::string& vertexSource,
                                                    const std::string& fragmentSource, bool gles,
                                                    std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, gles, name + " (vertex)", error);
  if (!vs) return nullptr;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, gles, name + " (fragment)", error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  // Locations bound here take effect at the next link, so this must precede glLinkProgram. Fixing
  // them lets one vertex layout serve every program.
  glBindAttribLocation(id, kPositionAttribute, "a_position");
  glBindAttribLocation(id, kTexCoordAttribute, "a_texCoord");
  glBindAttribLocation(id, kColorAttribute, "a_color");
  glBindAttribLocation(id, kSlotAttribute, "a_slot");
  glLinkProgram(id);
  // GL only flags an attached shader for deletion, so both live on until the program itself is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader " + name + " (link): " + infoLog(id, true);
    glDeleteProgram(id);
    return nullptr;
  }
  // From here the object owns the id, and its destructor deletes it. The constructor is private,
  // which rules out make_unique.
  std::unique_ptr<ShaderProgram> program(new ShaderProgram(id));
  GB_GL_CHECK("shader build");
  return program;
}

ShaderProgram::ShaderProgram(unsigned id) : id_(id) {
  ++detail::gpuObjectCounts().programs;
  // A uniform the program lacks gives -1, which is how setThreshold() recognises programs without
  // a threshold.
  projection_ = glGetUniformLocation(id, "u_projection");
  threshold_ = glGetUniformLocation(id, "u_threshold");
  // glUniform1i writes to the current program, so it has to be made current before the samplers
  // are set.
  glUseProgram(id);
  // Sampler slot i reads texture unit i (a program without it ignores it).
  for (int i = 0; i < kTextureSlots; ++i)
    glUniform1i(glGetUniformLocation(id, ("u_texture" + std::to_string(i)).c_str()), i);
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(id_);
  --detail::gpuObjectCounts().programs;
}

void ShaderProgram::use(const Mat4& projection, unsigned projectionVersion) const {
  glUseProgram(id_);
  // Uniform values belong to the program and survive switching to another, so an equal version
  // means the matrix is still in place. A new program holds 0 and the library starts at 1, so the
  // first use uploads.
  if (projectionVersion_ == projectionVersion) return;
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.data());
  projectionVersion_ = projectionVersion;
}

void ShaderProgram::setThreshold(float threshold) const {
  if (threshold_ < 0) return;
  glUseProgram(id_);
  glUniform1f(threshold_, threshold);
}

std::unique_ptr<ShaderLibrary> ShaderLibrary::build(bool gles, std::string& error) {
  std::unique_ptr<ShaderLibrary> library(new ShaderLibrary);
  // compile() reads gles_ to choose the prelude, so it is set before the loop.
  library->gles_ = gles;
  for (ShaderKind kind : {ShaderKind::Textured, ShaderKind::AlphaTest}) {
    // Index 0 is the one-slot variant. Failing here if either is missing guarantees get() a
    // fallback for both kinds.
    library->programs_[static_cast<size_t>(kind)][0] = library->compile(kind, 1, error);
    if (!library->programs_[static_cast<size_t>(kind)][0]) return nullptr;
  }
  return library;
}

std::unique_ptr<ShaderProgram> ShaderLibrary::compile(ShaderKind kind, int slots, std::string& error) const {
  const char* name = kind == ShaderKind::AlphaTest ? "alpha-test" : "textured";
  const char* fragment = kind == ShaderKind::AlphaTest ? kAlphaTest : kTextured;
  // The generated texel() goes before the main() that calls it, as GLSL needs a function declared
  // before its use.
  return ShaderProgram::build(std::string(name) + " (" + std::to_string(slots) + " slots)", kVertex,
                              texelFunction(slots) + fragment, gles_, error);
}

const ShaderProgram& ShaderLibrary::get(ShaderKind kind, int slots) const {
  auto& variants = programs_[static_cast<size_t>(kind)];
  // Slots 1 to 8 map to indexes 0 to 7; callers keep within that range.
  auto& program = variants[static_cast<size_t>(slots - 1)];
  bool& failed = failed_[static_cast<size_t>(kind)][static_cast<size_t>(slots - 1)];
  // The failed flag stops a broken variant from being compiled and logged again on every draw.
  if (!program && !failed) {
    std::string error;
    program = compile(kind, slots, error);
    // The one-slot sources compiled at start, so this is the driver running
    // out of something: draw on, with only the first texture.
    failed = !program;
    if (failed) log(LogLevel::Error, "render", "%s", error.c_str());
  }
  return program ? *program : *variants[0];
}

void ShaderLibrary::setProjection(const Mat4& m) const {
  // An unchanged matrix keeps its version, so no program uploads it again.
  if (m == projection_) return;
  projection_ = m;
  ++projectionVersion_;
}

}  // namespace eng::render
