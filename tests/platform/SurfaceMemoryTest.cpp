/*
 * Gives bitmaps and form surfaces pixel memory from outside and checks that drawing lands in it.
 * Ownership passes to the bitmap, while the tests keep a plain pointer or reference to look at the
 * same pixels directly. Memory too small for the size is turned down and the bitmap works without
 * it.
 */
#include "HeadlessApp.h"
#include "PixelCheck.h"

#include "platform/component/Form.h"
#include "platform/drawing/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// Memory of a given size, as a window system's shared image would give it,
// with a marker in every pixel so a test sees what the bitmap wrote.
class TestMemory : public PixelMemory {
public:
    explicit TestMemory(std::size_t count)
        : m_pixels(count, 0x12345678u)
    {
    }
    Pixel* pixels() override { return m_pixels.data(); }
    std::size_t pixelCount() const override { return m_pixels.size(); }

private:
    std::vector<Pixel> m_pixels;
};

TEST(SurfaceMemory, ABitmapDrawsIntoTheMemoryItIsGiven)
{
    // Two pixels more than the size needs; they must keep their marker, which shows that the
    // bitmap stays within its own area.
    auto owned = std::make_unique<TestMemory>(4 * 3 + 2);
    TestMemory& memory = *owned;
    Bitmap bitmap;
    bitmap.setSize(4, 3, std::move(owned));
    ASSERT_EQ(bitmap.memory(), &memory);
    // Right and bottom are exclusive, so this fills (1, 1) and (2, 1), at indexes 5 and 6 of rows
    // four wide. The rest is white because setSize() clears the memory it takes over.
    bitmap.canvas().fillRect({ 1, 1, 3, 2 }, clBlack);

    std::vector<Pixel> expected(4 * 3, clWhite);
    expected[4 + 1] = expected[4 + 2] = clBlack;
    expected.push_back(0x12345678u);
    expected.push_back(0x12345678u);
    EXPECT_EQ(std::vector<Pixel>(memory.pixels(), memory.pixels() + memory.pixelCount()), expected);
    EXPECT_EQ(bitmap.pixel(2, 1), clBlack);
}

TEST(SurfaceMemory, MemoryTooSmallForTheSizeIsNotUsed)
{
    Bitmap bitmap;
    // 4 * 3 needs 12 pixels, so 11 are refused, yet drawing over the whole size must still work.
    bitmap.setSize(4, 3, std::make_unique<TestMemory>(11));
    EXPECT_EQ(bitmap.memory(), nullptr);
    bitmap.canvas().fillRect({ 0, 0, 4, 3 }, clBlack);
    EXPECT_TRUE(pixelsMatch(bitmap, [](int, int) { return clBlack; }));

    // A later size without memory leaves the given memory behind.
    bitmap.setSize(2, 2, std::make_unique<TestMemory>(4));
    ASSERT_NE(bitmap.memory(), nullptr);
    bitmap.setSize(3, 3);
    EXPECT_EQ(bitmap.memory(), nullptr);
    EXPECT_TRUE(pixelsMatch(bitmap, [](int, int) { return clWhite; }));
}

// A backend that gives every form's surface memory of its own and remembers it.
class SharingBackend : public RecordingBackend {
public:
    using RecordingBackend::RecordingBackend;

    std::unique_ptr<PixelMemory> surfaceMemory(Size size) override
    {
        sizes.push_back(size);
        // Each side is widened before multiplying, so the product is not computed in int.
        auto memory = std::make_unique<TestMemory>(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
        // Noted before ownership leaves with the return; the pointer is good only while the
        // surface keeps the memory.
        given.push_back(memory.get());
        return memory;
    }

    std::vector<Size> sizes;
    std::vector<PixelMemory*> given;
};

TEST(SurfaceMemory, AFormsSurfaceLivesInTheMemoryItsBackendGives)
{
    SharingBackend backend { Size { 8, 6 } };
    Application application { backend, "Projecttest" };
    Form* form = nullptr;
    application.createForm(form);
    ASSERT_EQ(backend.given.size(), 1u);
    EXPECT_EQ(backend.sizes[0], (Size { 8, 6 }));
    EXPECT_EQ(form->surface().memory(), backend.given[0]);

    // Set before show(), which paints the form in this colour.
    form->color = clBlack;
    form->show();
    form->canvas().fillRect({ 2, 2, 4, 3 }, clWhite);
    const Pixel* pixels = backend.given[0]->pixels();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixels[y * 8 + x], (y == 2 && x >= 2 && x < 4) ? clWhite : clBlack) << x << ", " << y;
    // Only the fill is recorded as a change; showing the form adds no entry.
    EXPECT_EQ(backend.changedAreas, (std::vector<Rect> { { 2, 2, 4, 3 } }));
}

} // namespace
