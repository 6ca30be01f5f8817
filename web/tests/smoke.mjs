import puppeteer from 'puppeteer-core';
const url = process.argv[2];
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: 'new',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'] });
const page = await browser.newPage();
page.on('console', (m) => console.log('console:', m.text()));
page.on('pageerror', (e) => console.log('pageerror:', e.message));
await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
await page.goto(url);
await page.waitForFunction(() => window.velmoraStats && window.velmoraStats.frames > 30, { timeout: 60000 });
console.log(JSON.stringify(await page.evaluate(() => window.velmoraStats)));
await new Promise(r => setTimeout(r, 1000));
await page.screenshot({ path: '/tmp/web-smoke.png' });
await browser.close();
