/*
 * Hands picked file paths to a skins component and checks whether the right material gets the new
 * picture. Skins gives four separate materials one shared starting texture, so a replacement shows
 * as a mainTexture pointer that no longer equals it. One test goes through the kinds of path that
 * are accepted or refused, the other through the four skin kinds, looking right after onPicked
 * without running a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/image/Texture.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "game/driver/VkSkinsPlayer.h"
#include "tests/common/TestWorld.h"

using namespace engine;
using game::tiposSkin;
using game::VkSkinsPlayer;
using testing_support::TestWorld;

namespace {

struct Skins {
    TestWorld w;
    VkSkinsPlayer* skins = nullptr;
    std::shared_ptr<Texture> original = std::make_shared<Texture>(1, 1);
    Skins() {
        skins = w.scene().createObject("Skins")->addComponent<VkSkinsPlayer>();
        skins->Mcamiseta = std::make_shared<Material>();
        skins->Mpele = std::make_shared<Material>();
        skins->Mcalca = std::make_shared<Material>();
        skins->Msapato = std::make_shared<Material>();
        for (auto* m : {&skins->Mcamiseta, &skins->Mpele, &skins->Mcalca, &skins->Msapato}) (*m)->mainTexture = original;
    }
    // Uses EXPECT_TRUE because an ASSERT cannot be used in a function that returns a value; after
    // a failed write the path is still returned.
    std::string file(const std::string& name, const Bytes& bytes) {
        const std::string path = (w.dataDir() / name).string();
        EXPECT_TRUE(Files::writeAllBytes(path, bytes));
        return path;
    }
    // Unequal sides, so that swapped width and height would be noticed, and neither matches the 1
    // × 1 starting texture.
    Bytes png() { return *Texture(3, 5).encodeToPng(); }
};

}  // namespace

TEST(VkSkinsPlayer, ThePickedPathDecidesWhatTheMaterialShows) {
    // The extension decides first, in any letter case, and then the contents. a.JPG holds PNG
    // bytes and still loads, while a.gif holds the same bytes and is refused for its name. b.png
    // passes the name check but fails to decode.
    struct Case {
        const char* name;
        const char* file;  // written when bytes are given
        int bytes;         // 0: none written, 1: a 3 × 5 PNG, 2: bytes that are not a picture
        bool replaced;
        const char* logged;
    };
    for (Case c : {Case{"nothing picked", "", 0, false, "Nenhum arquivo selecionado."},
                   Case{"capital extension", "a.JPG", 1, true, "Imagem selecionada: "},
                   Case{"gif", "a.gif", 1, false, "Arquivo inválido (não é imagem): "},
                   Case{"missing", "sumiu.png", 0, false, "Imagem não encontrada: "},
                   Case{"png", "a.png", 1, true, "Imagem selecionada: "},
                   Case{"not a picture", "b.png", 2, false, "Imagem não carregada: "}}) {
        Skins s;
        std::string path;
        if (c.bytes == 1) path = s.file(c.file, s.png());
        if (c.bytes == 2) path = s.file(c.file, Bytes{'n', 'o', 'p', 'e'});
        // Builds a path with nothing behind it. For "nothing picked" the name is empty, so path
        // stays empty as well.
        if (c.bytes == 0 && *c.file) path = (s.w.dataDir() / c.file).string();
        s.skins->onPicked(path, tiposSkin::camiseta);
        s.w.runFrames(2);
        EXPECT_EQ(s.skins->Mcamiseta->mainTexture != s.original, c.replaced) << c.name;
        if (c.replaced) {
            EXPECT_EQ(s.skins->Mcamiseta->mainTexture->width(), 3) << c.name;
            EXPECT_EQ(s.skins->Mcamiseta->mainTexture->height(), 5) << c.name;
        }
        EXPECT_TRUE(s.w.log().contains(c.logged)) << c.name;
        // For an undecodable file the log has to name the path too, not just give the message.
        if (c.bytes == 2) {
            EXPECT_TRUE(s.w.log().contains(path)) << c.name;
        }
    }
}

TEST(VkSkinsPlayer, EachKindReachesItsOwnMaterialAndEveryUserOfASharedMaterialShowsIt) {
    // Member pointers let one loop reach all four material fields. Each kind gets a fresh Skins,
    // so a texture replaced in an earlier round cannot hide a wrong target.
    const std::pair<tiposSkin, std::shared_ptr<Material> VkSkinsPlayer::*> kinds[] = {
        {tiposSkin::camiseta, &VkSkinsPlayer::Mcamiseta}, {tiposSkin::pele, &VkSkinsPlayer::Mpele},
        {tiposSkin::calca, &VkSkinsPlayer::Mcalca}, {tiposSkin::sapato, &VkSkinsPlayer::Msapato}};
    for (auto [tipo, member] : kinds) {
        Skins s;
        // Passes only if onPicked changes the texture inside the existing material; putting a new
        // Material in the field would leave this second holder with the old picture.
        std::shared_ptr<Material> sharedByTwo = s.skins->*member;  // a second user of the same material
        s.skins->onPicked(s.file("p.png", s.png()), tipo);
        for (auto [other, otherMember] : kinds)
            EXPECT_EQ((s.skins->*otherMember)->mainTexture != s.original, other == tipo) << int(tipo);
        EXPECT_EQ(sharedByTwo->mainTexture, (s.skins->*member)->mainTexture);
    }
}
