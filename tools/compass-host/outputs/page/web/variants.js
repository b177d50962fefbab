// KHR_materials_variants, which GLTFLoader does not read: the material of each primitive in each
// variant, from the glTF JSON that the loader keeps, applied to the loaded meshes by the page.
//
//   const variants = await readVariants(gltf);
//   variants.names            // ["View mode 0", ...]
//   variants.materialOf(mesh, 2)  // the mesh's material in variant 2, or its default material

const kExtension = 'KHR_materials_variants';

export async function readVariants(iGltf) {
  const parser = iGltf.parser;
  const json = parser.json;
  const names = (json.extensions?.[kExtension]?.variants ?? []).map((iVariant) => iVariant.name);
  // mesh -> [material per variant], null where the variant keeps the default material.
  const perMesh = new Map();
  const loads = [];
  iGltf.scene.traverse((iObject) => {
    if (!iObject.isMesh) return;
    const association = parser.associations.get(iObject);
    if (!association || association.meshes === undefined) return;
    const primitive = json.meshes[association.meshes]?.primitives?.[association.primitives ?? 0];
    const mappings = primitive?.extensions?.[kExtension]?.mappings ?? [];
    const materials = new Array(names.length).fill(null);
    perMesh.set(iObject, materials);
    for (const mapping of mappings)
      loads.push(
        parser.getDependency('material', mapping.material).then((iMaterial) => {
          for (const variant of mapping.variants) if (variant < materials.length) materials[variant] = iMaterial;
        }),
      );
  });
  await Promise.all(loads);
  return {
    names,
    indexOf(iName) {
      return names.indexOf(iName);
    },
    materialOf(iMesh, iVariant, iDefault) {
      return (iVariant >= 0 ? perMesh.get(iMesh)?.[iVariant] : null) ?? iDefault;
    },
  };
}
