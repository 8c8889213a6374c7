// Whether parts of a screenshot show something: the browser decodes the PNG, and each band of rows
// (fractions of the height) is judged by its colours (4 bits a channel) and the spread of its
// brightness. A flat fill, a black frame or a lone line of text is not real content.
import fs from 'node:fs';

const kMinColours = 24;
const kMinSpread = 12;  // standard deviation of brightness, 0-255

export async function regionContent(browser, file, bands) {
  const page = await browser.newPage();
  try {
    const data = `data:image/png;base64,${fs.readFileSync(file).toString('base64')}`;
    const found = await page.evaluate(async (src, bands) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const result = {};
      for (const [name, [top, bottom]] of Object.entries(bands)) {
        const y0 = Math.floor(top * image.height);
        const rows = Math.max(1, Math.floor(bottom * image.height) - y0);
        const pixels = context.getImageData(0, y0, image.width, rows).data;
        const colours = new Set();
        let sum = 0;
        let squares = 0;
        const n = pixels.length / 4;
        for (let i = 0; i < pixels.length; i += 4) {
          const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
          colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
          const y = 0.299 * r + 0.587 * g + 0.114 * b;
          sum += y;
          squares += y * y;
        }
        const mean = sum / n;
        result[name] = {colours: colours.size, spread: Math.sqrt(Math.max(0, squares / n - mean * mean))};
      }
      return result;
    }, data, bands);
    for (const region of Object.values(found)) region.real = region.colours >= kMinColours && region.spread >= kMinSpread;
    return found;
  } finally {
    await page.close();
  }
}
