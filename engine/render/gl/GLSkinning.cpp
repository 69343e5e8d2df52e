#include "engine/render/gl/GLSkinning.h"

#include <algorithm>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Skinning.h"

namespace engine {
namespace {

constexpr GLuint kBoneBlockBinding = 0;

// One slot per bone and a last one that is always the identity, for bone indices past the block. The 129
// matrices take about 8 KiB, half the smallest uniform block both GL 3.3 and GL ES 3.0 must allow; as plain
// uniforms they would pass the 1024-component minimum.
constexpr size_t kSlots = SkinnedMeshRenderer::kMaxBones + 1;
const char* kSkinningGlsl = R"(
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform int uSkinned;
layout(std140) uniform Bones {
    mat4 uBones[129];
};
mat4 skinMatrix() {
    if (uSkinned == 0) return mat4(1.0);
    mat4 m = aWeights.x * uBones[int(aBones.x)] + aWeights.y * uBones[int(aBones.y)] +
             aWeights.z * uBones[int(aBones.z)] + aWeights.w * uBones[int(aBones.w)];
    // A vertex with no weight follows no bone.
    return aWeights.x + aWeights.y + aWeights.z + aWeights.w > 0.0 ? m : mat4(1.0);
}
)";

static_assert(kSlots == 129, "the GLSL bone block is sized for 128 bones and the identity");

}  // namespace

const char* GLSkinning::glsl() { return kSkinningGlsl; }

bool GLSkinning::attach(GLuint program) {
    GLuint block = glGetUniformBlockIndex(program, "Bones");
    if (block == GL_INVALID_INDEX) return false;
    glUniformBlockBinding(program, block, kBoneBlockBinding);
    if (ubo_) return true;
    glGenBuffers(1, &ubo_);
    glBindBuffer(GL_UNIFORM_BUFFER, ubo_);
    staging_.assign(kSlots * 16, 0.0f);
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(staging_.size() * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kBoneBlockBinding, ubo_);
    return true;
}

void GLSkinning::uploadWeights(GLuint& vbo, const Mesh& mesh) {
    if (mesh.boneWeights.size() != mesh.positions.size()) {
        glDisableVertexAttribArray(3);
        glDisableVertexAttribArray(4);
        return;
    }
    if (!vbo) glGenBuffers(1, &vbo);
    std::vector<float> data(mesh.boneWeights.size() * 8);
    for (size_t v = 0; v < mesh.boneWeights.size(); ++v) {
        BoneWeight w = normalizedWeights(mesh.boneWeights[v]);
        for (size_t k = 0; k < 4; ++k) {
            // An index past the bones is the identity, as on the CPU.
            data[v * 8 + k] = float(std::min<size_t>(w.bone[k], kSlots - 1));
            data[v * 8 + 4 + k] = w.weight[k];
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
}

void GLSkinning::use(GLuint program, const std::vector<Mat4>* bones) {
    const bool skinned = ubo_ && bones && !bones->empty();
    glUniform1i(glGetUniformLocation(program, "uSkinned"), skinned ? 1 : 0);
    if (!skinned) return;
    // Slots past this mesh's bones are the identity, which is what an index past the bone list means on the CPU.
    for (size_t i = 0; i < kSlots; ++i) {
        const Mat4& m = i < bones->size() ? (*bones)[i] : Mat4::identity();
        std::copy(m.data(), m.data() + 16, staging_.begin() + std::ptrdiff_t(i * 16));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, ubo_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(staging_.size() * sizeof(float)), staging_.data());
    glBindBufferBase(GL_UNIFORM_BUFFER, kBoneBlockBinding, ubo_);
}

}  // namespace engine
