#pragma once
// Skinning on the GPU for the GL back end: the GLSL that the lit vertex shader includes (skinMatrix(), the
// identity for an unskinned draw), the per-vertex bone indices and normalised weights (attributes 3 and 4) and
// the bone matrices of one draw in a uniform block of SkinnedMeshRenderer::kMaxBones matrices. The matrices are
// the ones the CPU form uses (SkinnedMeshRenderer::boneMatrices).
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh;

class GLSkinning {
public:
    // Declarations and skinMatrix(), for the top of a vertex shader after the version line.
    static const char* glsl();

    // Binds a program's bone block (every program that includes glsl(): the lit pass, a depth pass...) to the
    // one bone buffer; call once per program after linking. False when the program has no such block.
    bool attach(GLuint program);
    // Fills `vbo` (made when 0) with the mesh's bone indices and weights and points attributes 3 and 4 at it;
    // the mesh's vertex array must be bound. A mesh without weights gets the attributes switched off.
    static void uploadWeights(GLuint& vbo, const Mesh& mesh);
    // For the next draws: these bone matrices, or none (null or empty: the mesh draws unskinned).
    void use(GLuint program, const std::vector<Mat4>* bones);

private:
    GLuint ubo_ = 0;
    std::vector<float> staging_;
};

}  // namespace engine
