// The product in 3D: a three.js scene made from the page's glb, drawn on demand (after a change of
// view, of mode or of size), with orbit, pan and zoom, picking, and the probe that tells where each
// part can be seen.
//
//   const viewer = await makeViewer(canvas, gltf, variants, model);
//   viewer.show({variant: 2, flat: true});   // the materials of variant 2, unlit; -1 for the CAD colours
//   viewer.pick(x, y)                        // the object number under a point of the canvas, or -1

import * as THREE from 'three';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';

const kBackground = 0xffffff;
const kGhostOpacity = 0.22;
const kSelectionColour = 0x1d5fbf;
const kChangeColour = 0xd0249b;
const kHoverColour = 0x5c6470;
const kEdgeColour = 0x1c2026;

export function makeViewer(iCanvas, iGltf, iVariants, iModel, iOnChange) {
  const renderer = new THREE.WebGLRenderer({ canvas: iCanvas, antialias: true, preserveDrawingBuffer: true });
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  const scene = new THREE.Scene();
  scene.background = new THREE.Color(kBackground);
  scene.add(new THREE.HemisphereLight(0xffffff, 0x8a8f98, 1.6));
  const sun = new THREE.DirectionalLight(0xffffff, 1.8);
  sun.position.set(1, 2, 1.5);
  scene.add(sun);
  scene.add(iGltf.scene);

  // Each mesh, the object it draws (the nearest node with extras.compass.object) and its default material.
  const meshes = [];
  iGltf.scene.traverse((iNode) => {
    if (!iNode.isMesh) return;
    let owner = iNode;
    while (owner && !owner.userData?.compass?.object) owner = owner.parent;
    const number = owner ? iModel.numberOf(owner.userData.compass.object) : -1;
    meshes.push({ mesh: iNode, number, base: iNode.material, ghosted: number >= 0 && iModel.objects[number].ghosted });
  });

  const meshObjects = meshes.map((iEntry) => iEntry.mesh);
  const entryOf = new Map(meshes.map((iEntry) => [iEntry.mesh, iEntry]));

  const box = new THREE.Box3().setFromObject(iGltf.scene);
  const sphere = box.isEmpty() ? new THREE.Sphere(new THREE.Vector3(), 1) : box.getBoundingSphere(new THREE.Sphere());
  const camera = new THREE.PerspectiveCamera(40, 1, sphere.radius / 100, sphere.radius * 100);
  const direction = new THREE.Vector3(1, 0.75, 1.35).normalize();
  camera.position.copy(sphere.center).addScaledVector(direction, sphere.radius / Math.sin(THREE.MathUtils.degToRad(20)) * 1.05);
  const controls = new OrbitControls(camera, iCanvas);
  controls.target.copy(sphere.center);
  controls.screenSpacePanning = true;
  controls.update();
  controls.addEventListener('change', () => draw());

  // The looks of a material: as it is, unlit, and ghosted; made once each.
  const looks = new Map();
  function look(iMaterial, iFlat, iGhosted) {
    const key = `${iFlat ? 'f' : 'l'}${iGhosted ? 'g' : ''}`;
    let entry = looks.get(iMaterial);
    if (!entry) looks.set(iMaterial, (entry = {}));
    if (!entry[key]) {
      let material = iMaterial;
      if (iFlat) {
        material = new THREE.MeshBasicMaterial({ color: iMaterial.color, side: iMaterial.side, transparent: iMaterial.transparent, opacity: iMaterial.opacity, depthWrite: iMaterial.depthWrite });
        material.name = iMaterial.name;
      }
      if (iGhosted) {
        material = material.clone();
        material.transparent = true;
        material.opacity = material.opacity * kGhostOpacity;
        material.depthWrite = false;
      }
      entry[key] = material;
    }
    return entry[key];
  }

  // Flat colours lose the shading that shows a shape: thin edges (where faces meet at 30 degrees or
  // more) stand in for it, made the first time they are shown.
  const edgeMaterial = new THREE.LineBasicMaterial({ color: kEdgeColour, transparent: true, opacity: 0.45 });
  let edges = null;
  function showEdges(iVisible) {
    if (!edges && !iVisible) return;
    if (!edges)
      edges = meshes.map((iEntry) => {
        const lines = new THREE.LineSegments(new THREE.EdgesGeometry(iEntry.mesh.geometry, 30), edgeMaterial);
        lines.raycast = () => {};
        iEntry.mesh.add(lines);
        return lines;
      });
    for (const lines of edges) lines.visible = iVisible;
  }

  const outlines = new THREE.Group();
  const hovered = new THREE.Group();
  scene.add(outlines, hovered);
  const meshesOf = new Map();
  for (const entry of meshes) meshesOf.set(entry.number, [...(meshesOf.get(entry.number) ?? []), entry]);
  function outline(iGroup, iNumber, iColour) {
    for (const entry of meshesOf.get(iNumber) ?? []) {
      const helper = new THREE.BoxHelper(entry.mesh, iColour);
      helper.material.depthTest = false;
      helper.renderOrder = 10;
      iGroup.add(helper);
    }
  }

  let pending = false;
  function draw() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      renderer.render(scene, camera);
      iOnChange?.();
    });
  }

  function resize() {
    const width = iCanvas.clientWidth;
    const height = iCanvas.clientHeight;
    if (!width || !height) return;
    renderer.setSize(width, height, false);
    camera.aspect = width / height;
    camera.updateProjectionMatrix();
    draw();
  }
  new ResizeObserver(resize).observe(iCanvas);
  resize();

  const raycaster = new THREE.Raycaster();
  function pick(iX, iY) {
    const rect = iCanvas.getBoundingClientRect();
    const point = new THREE.Vector2(((iX - rect.left) / rect.width) * 2 - 1, -((iY - rect.top) / rect.height) * 2 + 1);
    raycaster.setFromCamera(point, camera);
    const hits = raycaster.intersectObjects(meshObjects, false);
    // A ghosted part is seen through: the first part behind it that is not ghosted is picked first.
    const solid = hits.find((iHit) => !entryOf.get(iHit.object).ghosted) ?? hits[0];
    return solid ? entryOf.get(solid.object).number : -1;
  }

  // For each object seen on the canvas, a point (in the page's CSS pixels) inside the area where it
  // is seen in front of everything else, as far from that area's border as the area allows.
  function probe() {
    const width = renderer.domElement.width;
    const height = renderer.domElement.height;
    const target = new THREE.WebGLRenderTarget(width, height);
    const saved = meshes.map((iEntry) => iEntry.mesh.material);
    const savedBackground = scene.background;
    scene.background = new THREE.Color(0, 0, 0);
    outlines.visible = hovered.visible = false;
    // One program for every mesh: the code is a uniform, so that ten thousand parts compile one shader.
    meshes.forEach((iEntry) => {
      const code = iEntry.number + 1;
      iEntry.mesh.material = new THREE.ShaderMaterial({
        uniforms: { code: { value: new THREE.Vector3((code & 255) / 255, ((code >> 8) & 255) / 255, ((code >> 16) & 255) / 255) } },
        vertexShader: 'void main() { gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); }',
        fragmentShader: 'uniform vec3 code; void main() { gl_FragColor = vec4(code, 1.0); }',
        side: iEntry.mesh.material.side,
      });
    });
    // Edges on show are no part's: the points keep away from them too.
    const noPart = new THREE.ShaderMaterial({ vertexShader: 'void main() { gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0); }', fragmentShader: 'void main() { gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0); }' });
    edges?.forEach((iLines) => (iLines.material = noPart));
    renderer.setRenderTarget(target);
    renderer.render(scene, camera);
    edges?.forEach((iLines) => (iLines.material = edgeMaterial));
    noPart.dispose();
    const pixels = new Uint8Array(width * height * 4);
    renderer.readRenderTargetPixels(target, 0, 0, width, height, pixels);
    renderer.setRenderTarget(null);
    meshes.forEach((iEntry, iIndex) => {
      iEntry.mesh.material.dispose();
      iEntry.mesh.material = saved[iIndex];
    });
    scene.background = savedBackground;
    outlines.visible = hovered.visible = true;
    target.dispose();
    renderer.render(scene, camera);

    // Codes per pixel, rows from the top; then the chessboard distance of each pixel to the nearest
    // pixel of another code, in two passes.
    const codes = new Int32Array(width * height);
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const at = ((height - 1 - y) * width + x) * 4;
        codes[y * width + x] = pixels[at] | (pixels[at + 1] << 8) | (pixels[at + 2] << 16);
      }
    const distance = new Int32Array(width * height);
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const at = y * width + x;
        const code = codes[at];
        if (x === 0 || y === 0 || x === width - 1 || y === height - 1) {
          distance[at] = 0;
          continue;
        }
        let best = Infinity;
        for (const neighbour of [at - 1, at - width - 1, at - width, at - width + 1])
          best = Math.min(best, codes[neighbour] === code ? distance[neighbour] + 1 : 0);
        distance[at] = best;
      }
    for (let y = height - 2; y > 0; --y)
      for (let x = width - 2; x > 0; --x) {
        const at = y * width + x;
        const code = codes[at];
        for (const neighbour of [at + 1, at + width + 1, at + width, at + width - 1])
          distance[at] = Math.min(distance[at], codes[neighbour] === code ? distance[neighbour] + 1 : 0);
      }
    const bestOf = new Map();
    for (let at = 0; at < codes.length; ++at) {
      const code = codes[at];
      if (code === 0) continue;
      const best = bestOf.get(code);
      if (!best || distance[at] > best.distance) bestOf.set(code, { at, distance: distance[at] });
    }
    const rect = iCanvas.getBoundingClientRect();
    const scale = rect.width / width;
    const points = [];
    for (const [code, best] of bestOf) {
      const number = code - 1;
      if (number < 0 || number >= iModel.objects.length) continue;
      const x = best.at % width;
      const y = Math.floor(best.at / width);
      points.push({ object: iModel.objects[number].name, x: rect.left + (x + 0.5) * scale, y: rect.top + (y + 0.5) * scale, inset: best.distance * scale });
    }
    return points;
  }

  return {
    // iState: variant (-1 for the CAD colours), flat, selected (object number or -1), changed (numbers).
    show(iState) {
      for (const entry of meshes) {
        const material = iVariants.materialOf(entry.mesh, iState.variant, entry.base);
        entry.mesh.material = look(material, iState.flat, entry.ghosted);
      }
      showEdges(iState.flat);
      outlines.clear();
      for (const number of iState.changed) outline(outlines, number, kChangeColour);
      if (iState.selected >= 0) outline(outlines, iState.selected, kSelectionColour);
      draw();
    },
    // The default (CAD) materials of an object's meshes.
    baseMaterialsOf(iNumber) {
      return (meshesOf.get(iNumber) ?? []).map((iEntry) => iEntry.base);
    },
    // Frames the object under the pointer (-1: none).
    hover(iNumber) {
      hovered.clear();
      if (iNumber >= 0) outline(hovered, iNumber, kHoverColour);
      draw();
    },
    pick,
    probe,
    draw,
  };
}
